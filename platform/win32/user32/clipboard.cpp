// The clipboard: one owner at a time between OpenClipboard and
// CloseClipboard; the data handed to SetClipboardData is the clipboard's
// from then on, freed with GlobalFree when the clipboard is emptied. The
// stand-in keeps its contents for the whole process, as the system does for
// a session.
#include <windows.h>

#include <map>

namespace {

struct Clipboard {
  bool open = false;
  HWND opener = nullptr;
  std::map<UINT, HANDLE> data;
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

}  // namespace

// Refused while it is open, whoever opened it.
extern "C" BOOL WINAPI OpenClipboard(HWND owner) {
  Clipboard& clipboard = TheClipboard();
  if (clipboard.open) return FALSE;
  clipboard.open = true;
  clipboard.opener = owner;
  return TRUE;
}

extern "C" BOOL WINAPI CloseClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return FALSE;
  clipboard.open = false;
  clipboard.opener = nullptr;
  return TRUE;
}

extern "C" BOOL WINAPI EmptyClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return FALSE;
  for (auto& entry : clipboard.data) GlobalFree(entry.second);
  clipboard.data.clear();
  return TRUE;
}

extern "C" HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open || !data) return nullptr;
  auto found = clipboard.data.find(format);
  if (found != clipboard.data.end() && found->second != data) GlobalFree(found->second);
  clipboard.data[format] = data;
  return data;
}

extern "C" HANDLE WINAPI GetClipboardData(UINT format) {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return nullptr;
  auto found = clipboard.data.find(format);
  return found == clipboard.data.end() ? nullptr : found->second;
}

extern "C" BOOL WINAPI IsClipboardFormatAvailable(UINT format) { return TheClipboard().data.count(format) != 0; }
