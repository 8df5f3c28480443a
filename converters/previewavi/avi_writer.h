// A small AVI writer over the Windows AVI file services: one 8-bit
// palettised video stream, a user-chosen compressor, every frame a key
// frame. Failures come back as fixed messages for the user.
#pragma once

#include <windows.h>
#include <vfw.h>

struct AviWriter {
  char* path;  // a private copy of the output path
  PAVIFILE file;
  PAVISTREAM rawStream;
  PAVISTREAM compressedStream;  // made with the chosen compressor; frames go here
  BITMAPINFOHEADER* image;      // the header, its palette and the pixel bits, one allocation
  BYTE* bits;
  LONG width;
  LONG height;
  LONG framesWritten;  // the next stream position
  LONG rowStride;      // bytes from one row to the next, a multiple of 4
};

// The writer starts cleared; null on success, else the message to show.
const char* OpenAviWriter(AviWriter* writer, const char* path, LONG width, LONG height, LONG frameRate);
const char* WriteAviFrame(AviWriter* writer);
// keep 0 deletes the output file.
void CloseAviWriter(AviWriter* writer, int keep);

HRESULT CreateAviStreams(AviWriter* writer, const char* path, LONG width, LONG height, int bitCount, LONG frameRate);
HRESULT PutAviFrame(AviWriter* writer);
void ReleaseAviWriter(AviWriter* writer, int keep);

// A bottom-up DIB with room for its palette; null when memory runs out or
// its size does not fit a 32-bit signed count. stride and bits are set when given.
BITMAPINFOHEADER* CreateDib(LONG width, LONG height, int bitCount, LONG* stride, BYTE** bits);
