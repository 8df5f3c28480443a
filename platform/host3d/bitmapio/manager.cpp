// The host's bitmap manager: one per host, with the log the devices write.
#include <cstdarg>
#include <cstdio>

#include "bitmapio.h"
#include "interface.h"
#ifndef _WIN32
#include "standin/journal.h"
#endif

namespace {

Interface hostInterface;
BitmapManager manager;

}  // namespace

BitmapManager* TheManager = &manager;

BitmapManager::BitmapManager() : hostInterface(&::hostInterface), silentMode(0) {}

void BitmapManager::SysLog(int level, const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  log_.push_back(LogLine{level, text});
#ifndef _WIN32
  // The log joins what the stand-in showed, so that a run's order of log
  // lines, message boxes and printed pages can be checked.
  standin::AppendJournal(standin::JournalEntry{"syslog", nullptr, text, "", static_cast<UINT>(level), 0});
#endif
  if (echo_) std::fprintf(stderr, "SysLog %d: %s\n", level, text);
}

HWND BitmapManager::AppWnd() {
  if (!appWindow_ || !IsWindow(appWindow_))
    appWindow_ =
        CreateWindowExA(0, "STATIC", "host3d", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
  return appWindow_;
}

const char* BitmapManager::GetDir(int which) {
  return which >= 0 && which < int(directories_.size()) ? directories_[which].c_str() : "";
}

void BitmapManager::SetDir(int which, const std::string& directory) {
  if (which < 0) return;
  if (which >= int(directories_.size())) directories_.resize(which + 1);
  directories_[which] = directory;
}
