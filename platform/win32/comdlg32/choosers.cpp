// The open and save file choosers, answered by the UI script: "file PATH"
// picks PATH (made absolute against the current folder, as the chooser
// always hands back a full path; the default extension is added when the
// file name has none), "file cancel" cancels. An answer the real chooser
// would not accept (a missing file under OFN_FILEMUSTEXIST, a missing
// folder under OFN_PATHMUSTEXIST) is an error of the script.
#include <algorithm>
#include <filesystem>
#include <string>

#include "standin/comdlg32.h"
#include "standin/journal.h"
#include "standin/uiscript.h"

namespace fs = std::filesystem;

namespace standin::comdlg {

namespace {

constexpr char kKind[] = "file";

struct State {
  std::vector<ChooserCall> calls;
  DWORD error = 0;
};

State& Current() {
  static State state;
  return state;
}

std::string CheckAnswer(const ScriptAction& action) {
  return action.rest.empty() ? "expected file PATH or file cancel" : std::string();
}

struct Registration {
  Registration() { RegisterActionKind(kKind, CheckAnswer); }
} registration;

std::vector<std::string> FilterPairs(LPCSTR filter) {
  std::vector<std::string> texts;
  for (LPCSTR text = filter; text && *text; text += texts.back().size() + 1) texts.emplace_back(text);
  return texts;
}

ChooserCall Record(const OPENFILENAMEA& chooser, bool save) {
  ChooserCall call;
  call.save = save;
  call.owner = chooser.hwndOwner;
  call.title = chooser.lpstrTitle ? chooser.lpstrTitle : "";
  call.filter = FilterPairs(chooser.lpstrFilter);
  call.filterIndex = chooser.nFilterIndex;
  call.initialFile = chooser.lpstrFile ? chooser.lpstrFile : "";
  call.defaultExtension = chooser.lpstrDefExt ? chooser.lpstrDefExt : "";
  call.flags = chooser.Flags;
  call.maxFile = chooser.nMaxFile;
  return call;
}

std::string ChosenPath(const std::string& answer, LPCSTR defaultExtension) {
  fs::path path = fs::absolute(answer);
  if (defaultExtension && *defaultExtension && path.extension().empty()) path += std::string(".") + defaultExtension;
  return path.string();
}

// What the real chooser refuses to close on; empty when the answer is fine.
std::string Refusal(const std::string& path, DWORD flags) {
  fs::path chosen(path);
  if ((flags & OFN_FILEMUSTEXIST) && !fs::is_regular_file(chosen)) return "the file " + path + " does not exist";
  if ((flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)) && !fs::is_directory(chosen.parent_path()))
    return "the folder of " + path + " does not exist";
  return std::string();
}

void SetFileTitle(OPENFILENAMEA& chooser, const std::string& name) {
  if (!chooser.lpstrFileTitle || !chooser.nMaxFileTitle) return;
  size_t length = std::min<size_t>(name.size(), chooser.nMaxFileTitle - 1);
  name.copy(chooser.lpstrFileTitle, length);
  chooser.lpstrFileTitle[length] = 0;
}

// A path that does not fit is refused; the buffer's first two bytes then
// hold the size it would need, as the real chooser does.
BOOL HandBack(OPENFILENAMEA& chooser, const std::string& path) {
  if (!chooser.lpstrFile || path.size() + 1 > chooser.nMaxFile) {
    Current().error = FNERR_BUFFERTOOSMALL;
    if (chooser.lpstrFile && chooser.nMaxFile >= 2) {
      chooser.lpstrFile[0] = static_cast<char>((path.size() + 1) & 0xFF);
      chooser.lpstrFile[1] = static_cast<char>((path.size() + 1) >> 8);
    }
    return FALSE;
  }
  path.copy(chooser.lpstrFile, path.size());
  chooser.lpstrFile[path.size()] = 0;
  size_t slash = path.rfind('/');
  size_t name = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  chooser.nFileOffset = static_cast<WORD>(name);
  chooser.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > name ? dot + 1 : 0);
  SetFileTitle(chooser, path.substr(name));
  return TRUE;
}

BOOL Choose(LPOPENFILENAMEA chooser, bool save) {
  State& state = Current();
  state.error = 0;
  if (!chooser || chooser->lStructSize != sizeof(OPENFILENAMEA)) {
    state.error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  state.calls.push_back(Record(*chooser, save));
  JournalEntry entry{save ? "save file" : "open file", chooser->hwndOwner, "",
                     state.calls.back().title,         chooser->Flags,     FALSE};
  ScriptAction action;
  std::string window = std::string(save ? "save" : "open") + " file chooser \"" + entry.caption + "\"";
  if (TakeAction(kKind, window, &action) && action.rest != "cancel") {
    std::string path = ChosenPath(action.rest, chooser->lpstrDefExt);
    std::string refusal = Refusal(path, chooser->Flags);
    if (!refusal.empty())
      ReportScriptError(&action, window + " refuses the answer: " + refusal);
    else if ((entry.answer = HandBack(*chooser, path)))
      entry.text = path;
  }
  AppendJournal(entry);
  return static_cast<BOOL>(entry.answer);
}

}  // namespace

const std::vector<ChooserCall>& ChooserCalls() { return Current().calls; }

void ClearChooserCalls() { Current().calls.clear(); }

void SetExtendedError(DWORD error) { Current().error = error; }

}  // namespace standin::comdlg

extern "C" BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA chooser) { return standin::comdlg::Choose(chooser, false); }

extern "C" BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA chooser) { return standin::comdlg::Choose(chooser, true); }

extern "C" DWORD WINAPI CommDlgExtendedError(void) { return standin::comdlg::Current().error; }
