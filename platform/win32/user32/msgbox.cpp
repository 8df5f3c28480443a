// Message boxes: nothing is drawn; each one is written to the journal and
// answered by the UI script.
#include "script_engine.h"
#include "standin/journal.h"

extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // Windows shows "Error" when a message box is given no caption.
  std::string shownCaption = caption ? caption : "Error";
  std::string shownText = text ? text : "";
  int answer = standin::AnswerMessageBox(owner, shownText.c_str(), shownCaption.c_str(), type);
  standin::AppendJournal(standin::JournalEntry{"message", owner, shownText, shownCaption, type, answer});
  return answer;
}
