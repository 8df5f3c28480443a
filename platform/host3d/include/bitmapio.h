// The host's bitmap input and output devices (`BitmapIO`) and its bitmap
// manager (`TheManager`): the log every device writes to, the host's main
// window and directories.
#pragma once

#include <windows.h>

#include <vfw.h>

#include <string>
#include <vector>

#include "bitmap.h"
#include "host3dexport.h"

class Interface;

// The operations in the order of the host's table. The host keeps the
// defaults below for every operation a device does not fill.
class HOST3D_API BitmapIO {
 public:
  BitmapIO();
  virtual ~BitmapIO();
  BitmapIO(const BitmapIO&) = delete;
  BitmapIO& operator=(const BitmapIO&) = delete;

  virtual int ExtensionCount() = 0;
  virtual const char* Extension(int index) = 0;
  virtual const char* LongDescription() = 0;
  virtual const char* ShortDescription() = 0;
  virtual const char* AuthorText() = 0;
  virtual const char* CopyrightText() = 0;
  virtual DWORD VersionNumber() = 0;
  virtual DWORD CapabilityFlags() = 0;
  virtual void ShowAboutBox(HWND parent);
  virtual int ShowImage(HWND parent, BitmapInfo* info);
  virtual int ShowControl(HWND parent, DWORD flags);
  virtual DWORD EvaluateConfigure();
  virtual BOOL LoadConfigure(void* block);
  virtual BOOL SaveConfigure(void* block);
  virtual int ValidatePiData(BitmapInfo* info);
  virtual DWORD ChannelsRequired();
  virtual WORD GetImageInfoDlg(HWND parent, BitmapInfo* info, const char* name);
  virtual WORD ReadImageInfo(BitmapInfo* info);
  virtual WORD GetImageName(BitmapInfo* info, char* name);
  virtual PixelStore* ReadImage(BitmapInfo* info, Bitmap* map, WORD* status);
  virtual WORD OpenOutput(BitmapInfo* info, Bitmap* map);
  virtual WORD Write(int frame);
  virtual WORD CloseOutput(int flag);
  virtual PAVIFILE GetPaviFile();

  // The output bitmap's frame as a packed device-independent bitmap in
  // movable global memory: a BITMAPINFOHEADER, then the lines bottom-up,
  // the 16-bit channels dithered down to 8 bits. Only depth 24 is made. The
  // host owns the block: it frees it at the next call and with the device,
  // so the device only locks and unlocks it. Null without an output bitmap
  // or pixels, for another depth, or when the memory is refused.
  HGLOBAL GetDitheredOutputDib(int depth = 24);

  // 0 while closed; the device sets it when it opens (2 for output).
  int openMode;
  Bitmap* outputBitmap;
  BitmapInfo outputInfo;

 private:
  HGLOBAL outputDib_ = nullptr;
};

// The log levels of SysLog.
const int SYSLOG_ERROR = 1;
const int SYSLOG_INFO = 2;
const int SYSLOG_DEBUG = 4;

class HOST3D_API BitmapManager {
 public:
  BitmapManager();
  BitmapManager(const BitmapManager&) = delete;
  BitmapManager& operator=(const BitmapManager&) = delete;

  // Adds a line to the host's log (printf format).
  void SysLog(int level, const char* format, ...);
  // The host's main window, made on first use (title "host3d").
  HWND AppWnd();
  // The host's directory number which: the text set with SetDir; an empty
  // text for one never set, so that a file named in it lands in the current
  // folder.
  const char* GetDir(int which);
  void SetDir(int which, const std::string& directory);

  struct LogLine {
    int level;
    std::string text;
  };
  const std::vector<LogLine>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Also writes each line to standard error ("SysLog LEVEL: TEXT"), for
  // command-line hosts.
  void EchoLog(bool echo) { echo_ = echo; }

  // The host's interface; never null.
  Interface* hostInterface;
  // Non-zero: the host wants no message boxes.
  int silentMode;

 private:
  std::vector<LogLine> log_;
  std::vector<std::string> directories_;
  HWND appWindow_ = nullptr;
  bool echo_ = false;
};

extern HOST3D_API BitmapManager* TheManager;
