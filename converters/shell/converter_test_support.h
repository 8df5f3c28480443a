// What the converter programs' tests share: the shell's state reset between
// tests, dialogs and the program's entry answered by UI scripts, the checks
// of a dialog template's controls and colours and of a chooser call, and
// runs of the program itself with a script file.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "converter_shell.h"
#include "standin/comdlg32.h"
#include "standin/control_colours.h"
#include "standin/journal.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"
#include "testtools.h"

namespace convertertest {

// Empty paths, no chooser calls or messages seen, a 1024 x 768 desktop.
inline void ResetShell() {
  standin::ClearJournal();
  standin::comdlg::ClearChooserCalls();
  standin::SetDesktopSize(1024, 768);
  loadPath[0] = savePath[0] = 0;
}

// The program's dialog "convertdlg", modeless, from the test's own resources.
inline HWND OpenConverterDialog(DLGPROC proc) {
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "convertdlg", nullptr, proc, 0);
  EXPECT_NE(dialog, nullptr);
  return dialog;
}

inline std::string Field(HWND dialog, int id) {
  char text[512];
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// In the middle of the 1024 x 768 desktop that ResetShell sets.
inline void ExpectCentred(HWND dialog) {
  RECT rect;
  GetWindowRect(dialog, &rect);
  EXPECT_EQ(rect.left, (1024 - (rect.right - rect.left)) / 2);
  EXPECT_EQ(rect.top, (768 - (rect.bottom - rect.top)) / 2);
}

// Applies the whole script to the modeless dialog; it has to fit exactly.
inline void RunOn(HWND dialog, const standin::Script& script) {
  standin::StartScript(script);
  standin::RunScript(dialog);
  EXPECT_EQ(standin::FinishScript(), "");
}

// One control as the template gives it.
struct TemplateControl {
  int id;
  const char* className;
  const char* text;
  RECT units;  // x, y, x + width, y + height in dialog units
};

// Each control has its class and text and stands where the template puts
// it; edits and buttons have a tab stop, statics none.
inline void ExpectControls(HWND dialog, const std::vector<TemplateControl>& controls) {
  for (const TemplateControl& c : controls) {
    SCOPED_TRACE(c.id);
    HWND control = GetDlgItem(dialog, c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_STRCASEEQ(standin::WindowClassName(control).c_str(), c.className);
    EXPECT_EQ(Field(dialog, c.id), c.text);
    RECT expected = c.units;
    MapDialogRect(dialog, &expected);
    RECT rect;
    GetWindowRect(control, &rect);
    POINT corner = {rect.left, rect.top};
    ScreenToClient(dialog, &corner);
    EXPECT_EQ(corner.x, expected.left);
    EXPECT_EQ(corner.y, expected.top);
    EXPECT_EQ(rect.right - rect.left, expected.right - expected.left);
    EXPECT_EQ(rect.bottom - rect.top, expected.bottom - expected.top);
    EXPECT_EQ((GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP) != 0, strcmp(c.className, "Static") != 0);
  }
}

// The ids the dialog manager visits with Tab, from the first tab stop round.
inline std::vector<int> TabOrder(HWND dialog) {
  std::vector<int> order;
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  for (HWND item = first; item && (order.empty() || item != first); item = GetNextDlgTabItem(dialog, item, FALSE))
    order.push_back(GetDlgCtrlID(item));
  return order;
}

// The dialog (id 0) and the statics and buttons named are black on light
// grey; the edit field keeps the window's own colours.
inline void ExpectBlackOnLightGrey(HWND dialog, const std::vector<int>& ids, int editId) {
  HBRUSH grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
  for (int id : ids) {
    SCOPED_TRACE(id);
    standin::ControlColours colours = standin::ColoursOf(id ? GetDlgItem(dialog, id) : dialog);
    EXPECT_EQ(colours.brush, grey);
    EXPECT_EQ(colours.text, RGB(0, 0, 0));
    EXPECT_EQ(colours.back, RGB(0xC0, 0xC0, 0xC0));
  }
  EXPECT_EQ(standin::ColoursOf(GetDlgItem(dialog, editId)).brush, GetSysColorBrush(COLOR_WINDOW));
}

// The program's entry, linked into the test, answered by the script: it
// gives 0; the result is what FinishScript says (empty when the script fit).
inline std::string RunWinMain(const standin::Script& script, HINSTANCE previous = nullptr) {
  standin::StartScript(script);
  EXPECT_EQ(WinMain(GetModuleHandleA(nullptr), previous, const_cast<char*>(""), SW_SHOWNORMAL), 0);
  return standin::FinishScript();
}

// One chooser call with the program's texts and the flags of its kind.
inline void ExpectChooser(const standin::comdlg::ChooserCall& call, bool save, const char* title,
                          const std::vector<std::string>& filter, const char* defaultExtension) {
  EXPECT_EQ(call.save, save);
  EXPECT_EQ(call.title, title);
  EXPECT_EQ(call.filter, filter);
  EXPECT_EQ(call.defaultExtension, defaultExtension);
  EXPECT_EQ(call.flags, static_cast<DWORD>(save ? OFN_EXPLORER | OFN_PATHMUSTEXIST : OFN_EXPLORER | OFN_FILEMUSTEXIST));
}

struct ProgramRun {
  int exitCode;
  std::string errors;
};

// The program of the bin folder, answered by the script in a file named by
// UI_SCRIPT; the script and the standard error go to files in folder.
inline ProgramRun RunProgram(const std::string& program, const std::string& folder, const std::string& script) {
  std::string scriptPath = folder + "/convert.ui";
  std::ofstream(scriptPath) << script;
  RunOptions options;
  options.environment = {"UI_SCRIPT=" + scriptPath};
  options.errorsFile = folder + "/errors.txt";
  CommandRun run = RunProcess({std::string(MODULE_DIR) + "/" + program}, options);
  std::ifstream in(options.errorsFile);
  std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return {run.exitCode, errors};
}

// Scripts that do not fit the program's dialogs: it stops on each with a
// non-zero exit code and names the UI script on standard error.
inline void ExpectScriptsRefused(const std::string& program, const std::string& folder,
                                 const std::vector<const char*>& scripts) {
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    ProgramRun run = RunProgram(program, folder, script);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("UI script"), std::string::npos) << run.errors;
  }
}

}  // namespace convertertest
