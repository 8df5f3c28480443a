// The host's image filters: the interface a post-render filter implements,
// and the messages it sends to the host's progress window.
#pragma once

#include <windows.h>

#include "bitmap.h"
#include "host3dexport.h"

class Interface;
class ImageFilterInfo;

// Sent once per image line: wParam the line, lParam the last line's index.
const UINT ProgressLineMsg = 0x420;
// Sent after each line message: lParam points to the filter's abort flag
// (BOOL), which the window sets when the user asked to stop.
const UINT ProgressAbortQueryMsg = 0x421;

// The operations in the order of the host's table. The host keeps the
// defaults below for every operation a filter does not fill.
class HOST3D_API ImageFilter {
 public:
  ImageFilter();
  virtual ~ImageFilter();
  virtual const char* FilterDescription() = 0;
  virtual const char* AuthorText() = 0;
  virtual const char* CopyrightText() = 0;
  virtual DWORD VersionNumber() = 0;
  virtual DWORD CapabilityFlags() = 0;
  virtual void ShowAboutBox(HWND parent);
  virtual int ShowControl(HWND parent);
  virtual void SetSource(Bitmap* map);
  virtual void SetForeground(Bitmap* map);
  virtual void SetMask(Bitmap* map);
  virtual void SetFilterInfo(ImageFilterInfo* info);
  virtual BOOL ProcessImage(HWND progressWindow) = 0;
  virtual Interface* Max();
  virtual int Lerp(int a, int b, float t);
  virtual int Lerp(int a, int b, int t);
  virtual DWORD EvaluateConfigure();
  virtual BOOL LoadConfigure(void* block);
  virtual BOOL SaveConfigure(void* block);
  virtual int CreatePreview(HWND parent, Bitmap** back, int frame, int width, int height, float aspect, Bitmap** fore,
                            DWORD flags);
  virtual DWORD ChannelsRequired();

  Bitmap* sourceMap;
  Bitmap* foregroundMap;
  Bitmap* maskMap;
  ImageFilterInfo* filterInfo;
};

// The host's way of restoring a stored block: a block whose size is not the
// filter's EvaluateConfigure() is refused as a block of another version is,
// so that no filter reads past the bytes it was given. Else LoadConfigure.
HOST3D_API BOOL RestoreFilterConfiguration(ImageFilter* filter, const void* block, size_t size);
