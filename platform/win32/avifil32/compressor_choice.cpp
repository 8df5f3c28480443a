// The compressor choice answered by the UI script: "avi FOURCC" picks the
// compressor with that code (blanks fill a code shorter than four letters,
// so "avi DIB" is 'DIB '), "avi cancel" cancels the dialog.
#include "avi_file.h"
#include "standin/uiscript.h"

namespace standin::avi {

namespace {

constexpr char kKind[] = "avi";

std::string CheckChoice(const ScriptAction& action) {
  if (action.words.size() != 1 || (action.words[0] != "cancel" && action.words[0].size() > 4))
    return "expected avi FOURCC or avi cancel";
  return std::string();
}

FOURCC CodeOf(const std::string& word) {
  std::string padded = (word + "    ").substr(0, 4);
  return mmioFOURCC(padded[0], padded[1], padded[2], padded[3]);
}

struct Registration {
  Registration() { RegisterActionKind(kKind, CheckChoice); }
} registration;

}  // namespace

std::optional<FOURCC> AskCompressor() {
  ScriptAction action;
  if (!TakeAction(kKind, "compressor choice", &action) || action.words[0] == "cancel") return std::nullopt;
  return CodeOf(action.words[0]);
}

}  // namespace standin::avi
