// Test controls of the AVI services stand-in: the Video for Windows version,
// failures on request, and a journal of what the callers asked for.
#pragma once

#include <vfw.h>

#include <string>
#include <vector>

namespace standin::avi {

// The version VideoForWindowsVersion reports (1.10, 0x010A0000, by default).
void SetVersion(DWORD version);

// The next call of the named function (AVIFileOpenA, AVIFileCreateStreamA,
// AVIMakeCompressedStream, AVIStreamSetFormat or AVIStreamWrite) fails with
// result and does nothing else.
void FailNextCall(const std::string& function, HRESULT result);

// The write of the frame at stream position `position` fails with result.
void FailFrameWrite(LONG position, HRESULT result);

struct SaveOptionsCall {
  HWND owner;
  UINT flags;
  int streamCount;
};

struct FormatCall {
  LONG position;
  std::vector<BYTE> format;
};

struct WriteCall {
  LONG start;
  LONG samples;
  LONG size;
  DWORD flags;
};

struct Journal {
  std::vector<SaveOptionsCall> saveOptions;
  std::vector<FormatCall> formats;
  std::vector<WriteCall> writes;
};

const Journal& Calls();

// AVIFileInit calls not yet balanced by AVIFileExit.
int OpenSessions();

// Files and streams not yet released.
int LiveObjects();

// Why the last file whose last release could not write its index, headers
// or close it was removed, and forgets it; empty when every file was
// finished. The release itself has no result that could say so.
std::string ReleaseError();

// Back to the defaults: version 1.10, no failures, an empty journal.
void Reset();

}  // namespace standin::avi
