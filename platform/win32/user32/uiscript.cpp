// The UI script: parsing its file form, keeping its place and its first
// error, and handing its actions to the modal loops that ask for them.
#include "standin/uiscript.h"

#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "hostfiles.h"
#include "script_actions.h"
#include "script_engine.h"
#include "window_table.h"

namespace standin {

namespace {

// An extension kind's two halves: check runs on every parsed line of that kind when a script
// starts, and apply runs when a dialog or modeless window takes the line. An empty apply marks a
// kind that only TakeAction can consume.
struct KindEntry {
  ActionCheck check;
  ActionApply apply;
};

// A function-local static is built on its first call, so kinds registered from other files' static
// initializers land in a map that already exists, whatever order the files are initialized in.
std::map<std::string, KindEntry>& ExtensionKinds() {
  static std::map<std::string, KindEntry> kinds;
  return kinds;
}

// The one script in force. next is the index of the action due, and running lasts from Start until
// FinishScript. environmentRead lets EnsureStarted read UI_SCRIPT at most once. error holds only
// the first failure.
struct ScriptState {
  std::vector<ScriptAction> actions;
  size_t next = 0;
  bool running = false;
  bool environmentRead = false;
  std::string error;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

std::string Describe(const ScriptAction& action) {
  return "UI script line " + std::to_string(action.line) + " (" + action.text + "): ";
}

// Registered kinds are looked up before built-in ones, so a registration can take a built-in
// kind's name. A registered kind with no check accepts any words.
std::string CheckAction(const ScriptAction& action) {
  auto extension = ExtensionKinds().find(action.kind);
  if (extension != ExtensionKinds().end())
    return extension->second.check ? extension->second.check(action) : std::string();
  if (!IsBuiltInAction(action.kind)) return "unknown action \"" + action.kind + "\"";
  return CheckBuiltInAction(action);
}

// The kind is the first word. rest is everything after the single blank or tab that ends it, left
// untrimmed, so "type 5 a  b " keeps "a  b " with its double and trailing blanks; words splits
// rest on white space. ParseScript has already skipped blank lines, so start is never npos here.
ScriptAction ParseLine(const std::string& raw, int line) {
  ScriptAction action;
  action.line = line;
  action.text = raw;
  size_t start = raw.find_first_not_of(" \t");
  size_t kindEnd = raw.find_first_of(" \t", start);
  action.kind = raw.substr(start, kindEnd == std::string::npos ? std::string::npos : kindEnd - start);
  if (kindEnd != std::string::npos) action.rest = raw.substr(kindEnd + 1);
  action.words = SplitWords(action.rest);
  return action;
}

std::vector<ScriptAction> ParseScript(const std::string& text) {
  std::vector<ScriptAction> actions;
  std::istringstream stream(text);
  int line = 0;
  for (std::string raw; std::getline(stream, raw);) {
    ++line;
    // A trailing CR is dropped so files with CRLF endings parse the same as LF ones.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    ScriptAction action = ParseLine(raw, line);
    std::string problem = CheckAction(action);
    // The first bad line throws. Start only ever receives a finished vector, so a refused script
    // leaves the previous state untouched.
    if (!problem.empty()) throw std::runtime_error(Describe(action) + problem);
    actions.push_back(action);
  }
  return actions;
}

// Start also marks the environment as read, so a script started from code is not replaced by
// UI_SCRIPT when a modal loop first asks for an action. An empty vector still sets running, so the
// first window that asks gets an "opened after the last action" error.
void Start(std::vector<ScriptAction> actions) {
  ScriptState& state = State();
  state.actions = std::move(actions);
  state.next = 0;
  state.running = true;
  state.environmentRead = true;
  state.error.clear();
}

// The modal loops read UI_SCRIPT the first time they need an action.
void EnsureStarted() {
  if (!State().environmentRead) StartScriptFromEnvironment();
}

// Gives nullptr both when no script is running and when every action has been used.
const ScriptAction* NextAction() {
  ScriptState& state = State();
  return state.running && state.next < state.actions.size() ? &state.actions[state.next] : nullptr;
}

std::string WindowName(HWND window) { return "dialog \"" + WindowText(window) + "\""; }

// A modal window asks for an action: the next one, or the error that there
// is none for it.
const ScriptAction* ActionFor(const std::string& window) {
  // Once an error is kept, every caller gets nullptr at once, which ends each modal window that is
  // waiting for an action.
  EnsureStarted();
  if (ScriptStopped()) return nullptr;
  const ScriptAction* action = NextAction();
  if (action) return action;
  // The two texts tell an exhausted script from none at all: with running false the error says no
  // UI script is running.
  ReportScriptError(nullptr, State().running ? window + " opened after the last action of the UI script"
                                             : window + " opened, but no UI script is running");
  return nullptr;
}

void Consume() { ++State().next; }

// Applies the action at the head to a dialog or modeless window.
void ApplyAction(const ScriptAction& action, HWND target) {
  // Registered kinds go first here as in CheckAction, so the same kind name means the same thing
  // when parsed and when applied.
  auto extension = ExtensionKinds().find(action.kind);
  if (extension != ExtensionKinds().end()) {
    // A kind without apply, such as one that only TakeAction serves, is left unconsumed and stops
    // the script.
    if (!extension->second.apply) {
      ReportScriptError(&action, "no window for this action: " + WindowName(target) + " is waiting");
      return;
    }
    // The action is consumed before it is applied. Applying a click can open a message box or a
    // nested dialog, and that window's own modal loop must see the following line, not this one.
    Consume();
    extension->second.apply(action, target);
    return;
  }
  // A message line cannot go to a dialog: it stays unconsumed and the error stops the script.
  if (action.kind == "message") {
    ReportScriptError(&action, "expected a message box, but " + WindowName(target) + " is waiting");
    return;
  }
  Consume();
  ApplyBuiltInAction(action, target);
}

// Fills buttons (room for three) left to right and returns their count. Any type not listed, MB_OK
// included, has a single OK button.
int Buttons(UINT type, int* buttons) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      buttons[0] = IDOK, buttons[1] = IDCANCEL;
      return 2;
    case MB_ABORTRETRYIGNORE:
      buttons[0] = IDABORT, buttons[1] = IDRETRY, buttons[2] = IDIGNORE;
      return 3;
    case MB_YESNOCANCEL:
      buttons[0] = IDYES, buttons[1] = IDNO, buttons[2] = IDCANCEL;
      return 3;
    case MB_YESNO:
      buttons[0] = IDYES, buttons[1] = IDNO;
      return 2;
    case MB_RETRYCANCEL:
      buttons[0] = IDRETRY, buttons[1] = IDCANCEL;
      return 2;
  }
  buttons[0] = IDOK;
  return 1;
}

// The answer words a message line may use, with the button ids they stand for.
const std::map<std::string, int>& Answers() {
  static const std::map<std::string, int> answers = {{"ok", IDOK},        {"cancel", IDCANCEL}, {"yes", IDYES},
                                                     {"no", IDNO},        {"abort", IDABORT},   {"retry", IDRETRY},
                                                     {"ignore", IDIGNORE}};
  return answers;
}

// The text a message line expects: everything after the answer and one blank.
bool ExpectedMessageText(const ScriptAction& action, std::string* text) {
  size_t answerAt = action.rest.find(action.words[0]);
  // words[0] is the first word of rest, so the find lands on it. For "message yes Apply to all?",
  // rest is "yes Apply to all?", after is 3, and the expected text is "Apply to all?". For
  // "message ok", after equals rest's size, so there is no text and any box text is accepted.
  size_t after = answerAt + action.words[0].size();
  if (after >= action.rest.size()) return false;
  *text = action.rest.substr(after + 1);
  return true;
}

}  // namespace

// Only the answer is checked; the text after it is optional and free.
std::string CheckMessageAction(const ScriptAction& action) {
  if (action.words.empty() || !Answers().count(action.words[0]))
    return "a message line needs an answer: ok, cancel, yes, no, abort, retry or ignore";
  return std::string();
}

// Each builder writes exactly the line the parser reads, so Type(5, "a  b ") yields "type 5 a  b "
// with its blanks kept.
Script& Script::Type(int id, const std::string& text) { return Line("type " + std::to_string(id) + " " + text); }
Script& Script::Key(const std::string& key) { return Line("key " + key); }
Script& Script::Click(int id) { return Line("click " + std::to_string(id)); }
Script& Script::Close() { return Line("close"); }
Script& Script::Choose(int id, const std::string& text) { return Line("choose " + std::to_string(id) + " " + text); }
Script& Script::Scroll(int id, int pos) { return Line("scroll " + std::to_string(id) + " " + std::to_string(pos)); }
Script& Script::Message(const std::string& answer) { return Line("message " + answer); }
Script& Script::Message(const std::string& answer, const std::string& text) {
  return Line("message " + answer + " " + text);
}
// Each action becomes one newline-ended line in text_.
Script& Script::Line(const std::string& line) {
  text_ += line + "\n";
  return *this;
}

void StartScript(const Script& script) { StartScriptText(script.Text()); }

void StartScriptText(const std::string& text) { Start(ParseScript(text)); }

// When UI_SCRIPT is unset, nothing starts and the empty string comes back; the read still counts,
// so the modal loops will not look again.
std::string StartScriptFromEnvironment() {
  ScriptState& state = State();
  state.environmentRead = true;
  const char* path = std::getenv("UI_SCRIPT");
  if (!path) return std::string();
  std::string contents, error;
  if (!hostfiles::ReadInput(path, &contents, &error)) {
    // A file that cannot be read or parsed still leaves a script "running", with no actions and
    // the error set. ScriptStopped is then true, every modal window ends at once, and FinishScript
    // returns this same text.
    state.running = true;
    state.actions.clear();
    state.error = "UI script: " + error;
    return state.error;
  }
  try {
    StartScriptText(contents);
  } catch (const std::runtime_error& error) {
    state.running = true;
    state.actions.clear();
    state.error = error.what();
    return state.error;
  }
  return std::string();
}

std::string ScriptError() { return State().error; }

// Counts the actions not yet consumed; it is zero when no script is running.
size_t PendingActions() {
  ScriptState& state = State();
  return state.running ? state.actions.size() - state.next : 0;
}

std::string FinishScript() {
  ScriptState& state = State();
  // Lines never consumed are an error, reported against the first of them unless an earlier error
  // is already kept.
  if (const ScriptAction* left = NextAction()) ReportScriptError(left, "action left over");
  std::string error = state.error;
  // Everything is reset except environmentRead, so the modal loops do not read UI_SCRIPT again
  // after this.
  state.actions.clear();
  state.next = 0;
  state.running = false;
  state.error.clear();
  return error;
}

void ReportScriptError(const ScriptAction* action, const std::string& what) {
  ScriptState& state = State();
  // Later reports are dropped, so the error kept names the line where the script first went wrong.
  if (!state.error.empty()) return;
  state.error = action ? Describe(*action) + what : "UI script: " + what;
}

// Registering a kind again replaces its entry.
void RegisterActionKind(const std::string& kind, ActionCheck check, ActionApply apply) {
  ExtensionKinds()[kind] = KindEntry{std::move(check), std::move(apply)};
}

// Lets parts other than the modal loops consume a line of their own kind. A line of another kind
// is left in place, and the error says that this window appeared instead.
bool TakeAction(const std::string& kind, const std::string& window, ScriptAction* action) {
  const ScriptAction* next = ActionFor(window);
  if (!next) return false;
  if (next->kind != kind) {
    ReportScriptError(next, window + " appeared instead");
    return false;
  }
  if (action) *action = *next;
  Consume();
  return true;
}

void RunScript(HWND target) {
  EnsureStarted();
  // Each pass applies the next action until the script is used up or stopped. Target order: the
  // given window, then the dialog holding the focus, then the active window.
  while (const ScriptAction* action = ScriptStopped() ? nullptr : NextAction()) {
    HWND window = target;
    if (!window) window = DialogOf(GetFocus());
    if (!window) window = GetActiveWindow();
    if (!window) {
      ReportScriptError(action, "no window is open");
      return;
    }
    ApplyAction(*action, window);
    // Posted messages and idle painting run between actions, as a message loop would run them
    // between inputs.
    DeliverPostedMessages();
  }
}

bool ScriptStopped() { return !State().error.empty(); }

// Returns false when the dialog should stop waiting: there was no action, or applying it stopped
// the script.
bool ApplyModalAction(HWND dialog) {
  const ScriptAction* action = ActionFor(WindowName(dialog));
  if (!action) return false;
  ApplyAction(*action, dialog);
  return !ScriptStopped();
}

// Without a script the user presses Enter: the default button answers.
int AnswerMessageBox(HWND, const char* text, const char*, UINT type) {
  int buttons[3];
  int count = Buttons(type, buttons);
  EnsureStarted();
  // With no script running and no error kept, the default button answers. MB_DEFBUTTON2 is 0x100,
  // and shifting by 8 gives index 1, so MB_YESNO | MB_DEFBUTTON2 gives IDNO. An index past the
  // last button falls back to the first. After an error, ActionFor returns nullptr and the box
  // gives 0.
  if (!State().running && !ScriptStopped()) {
    int defaultButton = static_cast<int>((type & MB_DEFMASK) >> 8);
    return buttons[defaultButton < count ? defaultButton : 0];
  }
  std::string window = "message box \"" + std::string(text) + "\"";
  const ScriptAction* action = ActionFor(window);
  if (!action) return 0;
  if (action->kind != "message") {
    ReportScriptError(action, window + " appeared instead");
    return 0;
  }
  // The line is consumed before its text and answer are checked; either failure becomes the error
  // kept.
  Consume();
  std::string expected;
  if (ExpectedMessageText(*action, &expected) && expected != text) {
    ReportScriptError(action, "the message box says \"" + std::string(text) + "\"");
    return 0;
  }
  int answer = Answers().at(action->words[0]);
  // The answer must be one of the box's buttons: "message ok" sent to an MB_YESNO box is an error.
  for (int i = 0; i < count; ++i)
    if (buttons[i] == answer) return answer;
  ReportScriptError(action, "message box \"" + std::string(text) + "\" has no " + action->words[0] + " button");
  return 0;
}

}  // namespace standin
