/*
 * Drives the settings dialog of the test module through UI scripts, then checks what the dialog
 * code recorded in Settings, the message box journal, and the exact error texts. Each Run starts a
 * script text and opens the dialog modally with DialogBoxParamA, so the modal loop takes the
 * script's actions one by one. FinishScript then returns the first error, or an empty string, and
 * clears the script before the next case. Two extra action kinds are registered before any test
 * runs: "focus", applied to a window to record which control has the focus, and "file", which is
 * only checked and is consumed through TakeAction.
 */
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "resources/resource.h"
#include "settings_dialog.h"
#include "test_support.h"

namespace {

// "focus" is a test-only action kind: it records the id of the control
// that has the focus, so a script can show where Tab took it.
std::vector<int> focusTrail;

// The initializer runs when the test binary starts, before any script is parsed, so both kinds
// pass CheckAction. "focus" must have no words and "file" needs at least one. With no apply given,
// a "file" line that reaches a dialog becomes an error.
const bool registered = [] {
  standin::RegisterActionKind(
      "focus", [](const standin::ScriptAction& a) { return a.words.empty() ? "" : "focus takes no word"; },
      [](const standin::ScriptAction&, HWND) { focusTrail.push_back(GetDlgCtrlID(GetFocus())); });
  standin::RegisterActionKind(
      "file", [](const standin::ScriptAction& a) { return a.words.empty() ? "file takes a path or cancel" : ""; });
  return true;
}();

class Script : public DesktopTest {
 protected:
  // settings.module lets the dialog load its nested dialog from the same module. The return value
  // is DialogBoxParamA's; the error cases expect -1 wherever a script error ended the dialog.
  INT_PTR Run(const std::string& script) {
    standin::StartScriptText(script);
    settings.module = module;
    return DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, SettingsProc,
                           reinterpret_cast<LPARAM>(&settings));
  }
  Settings settings;
};

TEST_F(Script, TabAndShiftTabFollowTheTabStopsIntoTheCheckedRadio) {
  focusTrail.clear();
  std::string script = "focus\n";
  // The trail gets 15 entries: the focus at the start, one after each of the 12 tabs, and one
  // after each of the 2 shift+tabs. The eleventh tab wraps from IDC_NESTED back to IDC_NAME, and
  // the last shift+tab wraps from IDC_NAME back to IDC_NESTED.
  for (int i = 0; i < 12; ++i) script += "key tab\nfocus\n";
  script += "key shift+tab\nfocus\nkey shift+tab\nfocus\nkey esc\n";
  EXPECT_EQ(Run(script), IDCANCEL);
  EXPECT_EQ(standin::FinishScript(), "");
  // Hidden (IDC_HIDDEN) and disabled (IDC_APPLY) controls are passed over;
  // the radio group is entered at its checked button.
  EXPECT_EQ(focusTrail,
            (std::vector<int>{IDC_NAME, IDC_COUNT, IDC_SPHERE, IDC_SMOOTH, IDC_LIST, IDC_COMBO, IDC_SLIDER, IDOK,
                              IDCANCEL, IDC_ASK, IDC_NESTED, IDC_NAME, IDC_COUNT, IDC_NAME, IDC_NESTED}));
}

TEST_F(Script, ActionsFillTheDialogAsAUserWould) {
  INT_PTR result =
      Run("type 1001 Hello World\n"
          "type 1002 12\n"
          "click 1003\n"
          "click 1006\n"
          "click 1012\n"
          "choose 1007 Beta\n"
          "choose 1008 High\n"
          "scroll 1009 7\n"
          "scroll 1010 60\n"
          "key enter\n");
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(settings.name, "hello world");  // ES_LOWERCASE lowers typed letters
  EXPECT_EQ(settings.count, 12u);
  EXPECT_EQ(settings.shape, IDC_BOX);
  EXPECT_TRUE(settings.smooth);
  EXPECT_EQ(settings.status, "Applied");  // the check box enabled Apply
  EXPECT_EQ(settings.listItem, "Beta");
  EXPECT_EQ(settings.comboItem, "High");
  EXPECT_EQ(settings.slider, 7);
  EXPECT_EQ(settings.scroll, 50);  // the owner set the position, within the range
  // For the edit, command codes 256, 768 and 512 are EN_SETFOCUS, EN_CHANGE and EN_KILLFOCUS. Code
  // 0 is BN_CLICKED, and 1 is the list's and combo's selection change. For the trackbar, hscroll
  // codes 5, 4 and 8 are SB_THUMBTRACK, SB_THUMBPOSITION and SB_ENDSCROLL, each with the position
  // it reported.
  for (const char* event :
       {"command 1001 256", "command 1001 768", "command 1001 512", "command 1003 0", "command 1007 1",
        "command 1008 1", "hscroll 1009 5 7", "hscroll 1009 4 7", "hscroll 1009 8 0", "hscroll 1010 4 50"})
    EXPECT_TRUE(settings.Saw(event)) << event;
}

// With nothing typed, the values the dialog set up itself come back unchanged, and the name keeps
// its capital letter.
TEST_F(Script, TextSetByTheProgramKeepsItsCase) {
  EXPECT_EQ(Run("key enter\n"), IDOK);
  EXPECT_EQ(settings.name, "Knot");
  EXPECT_EQ(settings.shape, IDC_SPHERE);
  EXPECT_EQ(settings.comboItem, "Medium");
  EXPECT_EQ(settings.listItem, "");
}

TEST_F(Script, EnterEscAndTheCloseBoxEndTheDialog) {
  // Three shift+tabs from the first control go to IDC_NESTED, then IDC_ASK, then IDCANCEL (the
  // order seen in the tab test), so the Enter there presses Cancel.
  struct Case {
    const char* script;
    INT_PTR result;
  } cases[] = {
      {"key esc\n", IDCANCEL},
      {"close\n", IDCANCEL},
      {"key enter\n", IDOK},
      {"click 2\n", IDCANCEL},
      // Enter on a focused push button presses that button.
      {"key shift+tab\nkey shift+tab\nkey shift+tab\nkey enter\n", IDCANCEL},
      // Enter in an edit presses the default button.
      {"type 1002 5\nkey enter\n", IDOK},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), c.result) << c.script;
    EXPECT_EQ(standin::FinishScript(), "") << c.script;
  }
}

// The two clicks on 1006 turn it on and off again, so smooth ends false. The last radio clicked,
// 1003, decides the shape.
TEST_F(Script, RadioClicksMoveTheCheckWithinTheGroup) {
  EXPECT_EQ(Run("click 1005\nclick 1003\nclick 1006\nclick 1006\nkey enter\n"), IDOK);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(settings.shape, IDC_BOX);
  EXPECT_FALSE(settings.smooth);
}

// The click on 1013 opens the message box while it is being handled. Because the click was
// consumed first, the box takes the "message yes" line. The nested dialog ends with 10 + 3 = 13,
// since "abc" was typed into its note.
TEST_F(Script, MessageBoxesAndNestedDialogsTakeTheirActionsInOrder) {
  focusTrail.clear();
  INT_PTR result =
      Run("click 1013\n"
          "message yes Apply to all?\n"
          "click 1014\n"
          "type 1018 abc\n"
          "key enter\n"
          "focus\n"
          "click 1\n");
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(settings.status, "All");
  EXPECT_EQ(settings.nested, 13);
  // The focus came back where it was, so Enter there would open the nested dialog again.
  EXPECT_EQ(focusTrail, std::vector<int>{IDC_NESTED});
  // The one message box is the journal's only entry, and it records the box's text, caption, type
  // and answer.
  ASSERT_EQ(standin::Journal().size(), 1u);
  const standin::JournalEntry& entry = standin::Journal()[0];
  EXPECT_EQ(entry.kind, "message");
  EXPECT_EQ(entry.text, "Apply to all?");
  EXPECT_EQ(entry.caption, "Settings");
  EXPECT_EQ(entry.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(entry.answer, IDYES);
}

// Tabbing out of the count edit with "abc" in it sends EN_KILLFOCUS (512). The dialog answers with
// a message box, which the next line closes.
TEST_F(Script, LeavingAnEditReportsItAndMayAskAQuestion) {
  EXPECT_EQ(Run("type 1002 abc\nkey tab\nmessage ok Count must be a number\nkey esc\n"), IDCANCEL);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_TRUE(settings.Saw("command 1002 512"));
}

// Esc ended the first case normally, so its extra line is found only by FinishScript. Every other
// case ends the dialog with -1. An empty script still counts as running, so the dialog opens
// "after the last action".
TEST_F(Script, ErrorsNameTheLineThatDidNotMatch) {
  struct Case {
    const char* script;
    INT_PTR result;
    const char* error;
  } cases[] = {
      {"key esc\nclick 1\n", IDCANCEL, "UI script line 2 (click 1): action left over"},
      {"click 1013\nmessage yes Something else\n", -1,
       "UI script line 2 (message yes Something else): the message box says \"Apply to all?\""},
      {"click 1013\nkey esc\n", -1, "UI script line 2 (key esc): message box \"Apply to all?\" appeared instead"},
      {"click 1013\nmessage ok\n", -1, "UI script line 2 (message ok): message box \"Apply to all?\" has no ok button"},
      {"", -1, "UI script: dialog \"Settings\" opened after the last action of the UI script"},
      {"click 1013\n", -1, "UI script: message box \"Apply to all?\" opened after the last action of the UI script"},
      {"message ok\n", -1, "UI script line 1 (message ok): expected a message box, but dialog \"Settings\" is waiting"},
      {"click 1012\n", -1, "UI script line 1 (click 1012): control 1012 is disabled"},
      {"type 1016 x\n", -1, "UI script line 1 (type 1016 x): control 1016 is hidden"},
      {"click 999\n", -1, "UI script line 1 (click 999): dialog \"Settings\" has no control 999"},
      {"click 1014\nclose\n", -1, "UI script line 2 (close): dialog \"Plain\" has no close box"},
      {"choose 1007 Delta\n", -1, "UI script line 1 (choose 1007 Delta): control 1007 has no item \"Delta\""},
      {"choose 1001 x\n", -1, "UI script line 1 (choose 1001 x): control 1001 is not a list box or combo box"},
      {"scroll 1001 3\n", -1, "UI script line 1 (scroll 1001 3): control 1001 is not a scroll bar or trackbar"},
      {"file c:\\a.avi\n", -1,
       "UI script line 1 (file c:\\a.avi): no window for this action: dialog \"Settings\" is waiting"},
  };
  // FinishScript both returns the error and resets the script, so each case starts clean.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.script), c.result) << c.script;
    EXPECT_EQ(standin::FinishScript(), c.error) << c.script;
  }
}

// Once an error is kept, the plain dialog returns -1 and the message box 0 without taking any
// action; FinishScript returns the kept error and clears it.
TEST_F(Script, AfterAnErrorEveryModalWindowEndsAtOnce) {
  EXPECT_EQ(Run("click 999\n"), -1);
  EXPECT_NE(standin::ScriptError(), "");
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_PLAIN), nullptr, PlainProc, 0), -1);
  EXPECT_EQ(MessageBoxA(nullptr, "Later", "Caption", MB_OK), 0);
  EXPECT_NE(standin::FinishScript(), "");
  EXPECT_EQ(standin::ScriptError(), "");
}

// With no script running, MB_OK gives IDOK, MB_YESNO | MB_DEFBUTTON2 gives index 1 (IDNO), and
// MB_RETRYCANCEL with no default flag gives its first button, IDRETRY. A dialog has no default to
// fall back on, so it fails with -1, and the error is kept for FinishScript.
TEST_F(Script, WithoutAScriptMessageBoxesTakeTheirDefaultButtonAndDialogsFail) {
  EXPECT_EQ(MessageBoxA(nullptr, "Done", nullptr, MB_OK), IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "Sure?", "Q", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "Again?", "Q", MB_RETRYCANCEL), IDRETRY);
  ASSERT_EQ(standin::Journal().size(), 3u);
  EXPECT_EQ(standin::Journal()[0].caption, "Error");
  EXPECT_EQ(standin::Journal()[1].answer, IDNO);
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_PLAIN), nullptr, PlainProc, 0), -1);
  EXPECT_EQ(standin::FinishScript(), "UI script: dialog \"Plain\" opened, but no UI script is running");
}

TEST_F(Script, MalformedLinesAreRefusedWhenTheScriptStarts) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"jump 3\n", "UI script line 1 (jump 3): unknown action \"jump\""},
      {"# comment\n\nkey space\n",
       "UI script line 3 (key space): unknown key \"space\" (tab, shift+tab, enter or esc)"},
      {"click x\n", "UI script line 1 (click x): \"x\" is not a number"},
      {"click 1 2\n", "UI script line 1 (click 1 2): the line's form is: click ID"},
      {"scroll 1009\n", "UI script line 1 (scroll 1009): the line's form is: scroll ID POS"},
      {"scroll 1009 far\n", "UI script line 1 (scroll 1009 far): \"far\" is not a number"},
      {"choose 1007\n", "UI script line 1 (choose 1007): the line's form is: choose ID TEXT"},
      {"key\n", "UI script line 1 (key): the line's form is: key KEY"},
      {"message maybe\n",
       "UI script line 1 (message maybe): a message line needs an answer: ok, cancel, yes, no, abort, retry or ignore"},
      {"close now\n", "UI script line 1 (close now): the line's form is: close"},
      {"file\n", "UI script line 1 (file): file takes a path or cancel"},
  };
  for (const Case& c : cases) {
    try {
      standin::StartScriptText(c.script);
      ADD_FAILURE() << c.script;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

// The builder keeps the typed text's blanks and writes one line per call.
TEST_F(Script, TheBuilderWritesTheFileForm) {
  standin::Script script;
  script.Type(5, "a  b ")
      .Key("tab")
      .Click(1)
      .Close()
      .Choose(7, "x y")
      .Scroll(9, -2)
      .Message("ok")
      .Message("no", "Sure?");
  EXPECT_EQ(script.Text(),
            "type 5 a  b \nkey tab\nclick 1\nclose\nchoose 7 x y\nscroll 9 -2\nmessage ok\nmessage no Sure?\n");
  standin::StartScript(script);
  // Eight calls give eight lines, all pending until a window takes them.
  EXPECT_EQ(standin::PendingActions(), 8u);
}

// The file uses CRLF endings and starts with a comment and a blank line, which leaves two actions.
// The dialog takes both, and the typed "From File" comes out lowered.
TEST_F(Script, ProgramsReadTheFileNamedByUiScript) {
  std::string path = ::testing::TempDir() + "/ui_script_test.txt";
  {
    std::ofstream file(path, std::ios::binary);
    file << "# answers the settings dialog\r\n\r\ntype 1001 From File\r\nkey enter\r\n";
  }
  // StartScriptFromEnvironment is called directly because the modal loops read UI_SCRIPT only the
  // first time any of them asks.
  setenv("UI_SCRIPT", path.c_str(), 1);
  EXPECT_EQ(standin::StartScriptFromEnvironment(), "");
  EXPECT_EQ(standin::PendingActions(), 2u);
  settings.module = module;
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, SettingsProc,
                            reinterpret_cast<LPARAM>(&settings)),
            IDOK);
  EXPECT_EQ(settings.name, "from file");
  EXPECT_EQ(standin::FinishScript(), "");

  const std::string unreadable[][2] = {
      {"/no/such/script.txt", "UI script: /no/such/script.txt: cannot open: No such file or directory"},
      {::testing::TempDir(), "UI script: " + ::testing::TempDir() + ": is a folder, not a file"},
  };
  // A missing path and a folder both leave the script stopped, so the message box returns 0 and
  // FinishScript hands back the same error.
  for (const auto& [scriptPath, error] : unreadable) {
    setenv("UI_SCRIPT", scriptPath.c_str(), 1);
    EXPECT_EQ(standin::StartScriptFromEnvironment(), error);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), 0);
    EXPECT_EQ(standin::FinishScript(), error);
  }
  unsetenv("UI_SCRIPT");
  std::remove(path.c_str());
}

// TakeAction copies the whole line: rest keeps the blank inside the path, and line records where
// it came from.
TEST_F(Script, OtherPartsTakeTheirOwnActions) {
  standin::StartScriptText("file C:\\out\\take one.avi\nkey esc\n");
  standin::ScriptAction action;
  ASSERT_TRUE(standin::TakeAction("file", "file chooser \"Save As\"", &action));
  EXPECT_EQ(action.rest, "C:\\out\\take one.avi");
  EXPECT_EQ(action.line, 1);
  EXPECT_FALSE(standin::TakeAction("file", "file chooser \"Open\"", &action));
  EXPECT_EQ(standin::FinishScript(), "UI script line 2 (key esc): file chooser \"Open\" appeared instead");
}

// A modeless dialog and a page inside it are driven with RunScript, first finding the window from
// the focus and then with the page given as the target.
TEST_F(Script, RunScriptDrivesModelessDialogs) {
  settings.module = module;
  HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_SETTINGS), nullptr, SettingsProc,
                                   reinterpret_cast<LPARAM>(&settings));
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  HWND page = CreateDialogParamA(module, MAKEINTRESOURCEA(IDD_PAGE), dialog, PlainProc, 0);
  ASSERT_NE(page, nullptr);

  // RunScript with no target uses the dialog that holds the focus, so putting the focus back into
  // the settings dialog makes it the target rather than the page.
  SetFocus(GetDlgItem(dialog, IDC_COUNT));  // the page took the focus when it was made
  standin::StartScriptText("type 1001 Abc\nclick 1006\nchoose 1008 Low\nclick 1013\nmessage no\n");
  // The "message no" line is taken, during the same RunScript pass, by the message box that the
  // click on 1013 opens.
  standin::RunScript();
  EXPECT_EQ(standin::FinishScript(), "");
  char text[32];
  GetDlgItemTextA(dialog, IDC_NAME, text, sizeof text);
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMOOTH), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_COMBO, CB_GETCURSEL, 0, 0), 0);
  GetDlgItemTextA(dialog, IDC_STATUS, text, sizeof text);
  EXPECT_STREQ(text, "One");
  // The history keeps every text the status had: "Ready" from creation, then "One".
  EXPECT_EQ(standin::TextHistory(GetDlgItem(dialog, IDC_STATUS)), (std::vector<std::string>{"Ready", "One"}));

  // The page's own controls, when the page is the target.
  standin::StartScriptText("click 1006\n");
  // With the page as the target, 1006 names the page's own control, not the dialog's.
  standin::RunScript(page);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_SMOOTH), static_cast<UINT>(BST_CHECKED));
  DestroyWindow(dialog);
  // Destroying the dialog takes the page with it.
  EXPECT_FALSE(IsWindow(page));
}

}  // namespace
