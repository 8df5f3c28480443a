/*
 * Tests the dialog manager by building dialogs from resource and in-memory templates and checking
 * the controls, pixel geometry, message order and helper calls that result. RecordingProc reports
 * through the file-level pointer heard, which SetUp aims at the fixture's record, so every dialog
 * a test creates writes into that test's Heard. Tests set endInInit or claimClose before the
 * dialog sees the message that reads them, and clear record.messages before the step whose exact
 * sequence they compare. Modal cases drive the dialog with script actions, which run while
 * DialogBoxParamA is still inside its loop.
 */
#include <commctrl.h>

#include <vector>

#include "resources/resource.h"
#include "settings_dialog.h"
#include "test_support.h"

namespace {

// What RecordingProc heard, plus two switches the test sets to steer its answers.
struct Heard {
  std::vector<UINT> messages;
  WPARAM initFocus = 0;
  bool endInInit = false;
  bool claimClose = false;
};

// A DLGPROC gets no context pointer, so the procedure finds its record here; it must be set before
// any dialog is created.
Heard* heard = nullptr;

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Only these five messages are kept, so tests can compare whole sequences without noise from
  // painting or activation.
  if (message == WM_SETFONT || message == WM_INITDIALOG || message == WM_CLOSE || message == WM_DESTROY ||
      message == WM_COMMAND)
    heard->messages.push_back(message);
  switch (message) {
    case WM_INITDIALOG:
      // For WM_INITDIALOG, wParam is the control about to receive the focus.
      heard->initFocus = wParam;
      // Ending inside WM_INITDIALOG makes DialogBoxParamA return 42 without waiting for input.
      if (heard->endInInit) EndDialog(dialog, 42);
      return TRUE;
    case WM_CLOSE:
      // Returning FALSE leaves the default handling, which turns the close into an IDCANCEL
      // command; with claimClose the 5 in DWLP_MSGRESULT becomes SendMessage's result.
      if (!heard->claimClose) return FALSE;
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, 5);
      return TRUE;
    case WM_COMMAND:
      // Cancel ends the dialog with IDCANCEL, the value the modal tests expect back.
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
      return TRUE;
  }
  return FALSE;
}

class Dialogs : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    heard = &record;
  }
  HWND Modeless(int id, DLGPROC proc = RecordingProc, HWND parent = nullptr, LPARAM param = 0) {
    return CreateDialogParamA(module, MAKEINTRESOURCEA(id), parent, proc, param);
  }
  Heard record;
};

TEST_F(Dialogs, ControlsComeFromTheTemplate) {
  HWND dialog = Modeless(IDD_SETTINGS);
  ASSERT_NE(dialog, nullptr);
  // "#32770" is the class name of the predefined dialog class.
  EXPECT_EQ(standin::WindowClassName(dialog), "#32770");
  char caption[32];
  GetWindowTextA(dialog, caption, sizeof caption);
  EXPECT_STREQ(caption, "Settings");
  EXPECT_FALSE(IsWindowVisible(dialog));  // the template has no WS_VISIBLE

  struct Expected {
    int id;
    const char* className;
    const char* text;
    LONG style;
  } expected[] = {
      {IDC_NAME, "Edit", "", ES_LOWERCASE | WS_TABSTOP},
      {IDC_BOX, "Button", "&Box", BS_AUTORADIOBUTTON | WS_GROUP},
      {IDC_SMOOTH, "Button", "&Smooth", BS_AUTOCHECKBOX | WS_TABSTOP},
      {IDC_LIST, "ListBox", "", LBS_SORT | LBS_NOTIFY | LBS_USETABSTOPS},
      {IDC_COMBO, "ComboBox", "", CBS_DROPDOWNLIST},
      {IDC_SLIDER, TRACKBAR_CLASSA, "", WS_TABSTOP},
      {IDC_SCROLL, "ScrollBar", "", SBS_HORZ},
      {IDC_FRAME, "Static", "", SS_BLACKFRAME},
      {IDC_STATUS, "Static", "Ready", SS_LEFT},
      {IDOK, "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP},
      {IDC_APPLY, "Button", "&Apply", WS_DISABLED},
  };
  for (const Expected& e : expected) {
    HWND control = GetDlgItem(dialog, e.id);
    ASSERT_NE(control, nullptr) << e.id;
    EXPECT_EQ(GetDlgCtrlID(control), e.id);
    EXPECT_EQ(GetParent(control), dialog);
    EXPECT_EQ(standin::WindowClassName(control), e.className) << e.id;
    // The first entry of the history is the text the control was created with, that is, the
    // template's text.
    EXPECT_EQ(standin::TextHistory(control).front(), e.text) << e.id;
    // Masked compare: the listed bits must be set, others may be too.
    EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & e.style, e.style) << e.id;
    EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & WS_CHILD);
  }
  EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_HIDDEN)));
  EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
}

// 8-point MS Sans Serif: 6 x 13 pixel base units, so a dialog unit is 1.5
// pixels across and 1.625 down.
TEST_F(Dialogs, DialogUnitsMapToPixelsByTheFont) {
  HWND dialog = Modeless(IDD_SETTINGS);
  // At 1.5 by 1.625 pixels a unit: 4 gives 6, 8 gives 13, 104 gives 156, 48 gives 78.
  RECT rect{4, 8, 104, 48};
  EXPECT_TRUE(MapDialogRect(dialog, &rect));
  EXPECT_EQ(rect.left, 6);
  EXPECT_EQ(rect.top, 13);
  EXPECT_EQ(rect.right, 156);
  EXPECT_EQ(rect.bottom, 78);

  RECT client;
  GetClientRect(dialog, &client);
  // 220 × 1.5 = 330 and 160 × 1.625 = 260.
  EXPECT_EQ(client.right, 330);   // 220 units
  EXPECT_EQ(client.bottom, 260);  // 160 units
  RECT window, ok;
  GetWindowRect(dialog, &window);
  EXPECT_EQ(window.left, 15);  // x 10, from the desktop's corner
  EXPECT_EQ(window.top, 33);   // y 20, rounded from 32.5
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  // 163 × 1.5 = 244.5, rounded to 245; the width of 75 pixels is 50 units.
  EXPECT_EQ(ok.left - window.left - 3, 245);  // 163 units after the 3-pixel frame
  EXPECT_EQ(ok.right - ok.left, 75);

  // A 10-point font gives 8 × 16 base units, and GetDialogBaseUnits reports the same 8 across.
  EXPECT_EQ(standin::DialogBaseUnits(10).cx, 8);
  EXPECT_EQ(standin::DialogBaseUnits(10).cy, 16);
  EXPECT_EQ(standin::DialogBaseUnits(0).cy, 16);
  EXPECT_EQ(LOWORD(GetDialogBaseUnits()), 8);
}

TEST_F(Dialogs, FontComesBeforeInitAndInitFocusesTheFirstTabStop) {
  HWND dialog = Modeless(IDD_SETTINGS);
  // The dialog hears WM_SETFONT once, before its controls exist, then
  // WM_INITDIALOG, then the edit's EN_SETFOCUS as it takes the focus.
  EXPECT_EQ(record.messages, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG, WM_COMMAND}));
  EXPECT_EQ(reinterpret_cast<HWND>(record.initFocus), GetDlgItem(dialog, IDC_NAME));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  EXPECT_NE(font, nullptr);
  // Each control is given the same font the dialog got.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_NAME, WM_GETFONT, 0, 0)), font);

  // A template without a font: no WM_SETFONT at all.
  record.messages.clear();
  HWND plain = Modeless(IDD_PLAIN);
  ASSERT_NE(plain, nullptr);
  // The focus leaves the first dialog's edit (EN_KILLFOCUS) for the new one's.
  EXPECT_EQ(record.messages, (std::vector<UINT>{WM_INITDIALOG, WM_COMMAND, WM_COMMAND}));
}

TEST_F(Dialogs, CloseBecomesCancelUnlessTheProcedureAnswers) {
  HWND dialog = Modeless(IDD_SETTINGS);
  record.messages.clear();
  // With claimClose false, the close comes back to the procedure as an IDCANCEL WM_COMMAND.
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(record.messages, (std::vector<UINT>{WM_CLOSE, WM_COMMAND}));
  record.claimClose = true;
  record.messages.clear();
  EXPECT_EQ(SendMessageA(dialog, WM_CLOSE, 0, 0), 5);  // DWLP_MSGRESULT
  EXPECT_EQ(record.messages, (std::vector<UINT>{WM_CLOSE}));
}

TEST_F(Dialogs, ModalDialogsReturnTheirEndValue) {
  record.endInInit = true;
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_PLAIN), nullptr, RecordingProc, 0), 42);
  EXPECT_EQ(standin::FinishScript(), "");  // ended before it needed an action
  // An absent resource gives -1 and sets ERROR_RESOURCE_NAME_NOT_FOUND.
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(999), nullptr, RecordingProc, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_BROKEN), nullptr, RecordingProc, 0), -1);
  EXPECT_EQ(Modeless(IDD_BROKEN), nullptr);
  // A failed creation leaves no top-level window behind.
  EXPECT_TRUE(standin::TopLevelWindows().empty());
}

TEST_F(Dialogs, ModalDialogDisablesItsOwnerUntilItEnds) {
  HWND owner = Modeless(IDD_SETTINGS);
  ShowWindow(owner, SW_SHOW);
  // The action runs while the modal loop is active, so the owner must be disabled at that moment.
  standin::RegisterActionKind("ownerstate", nullptr, [owner](const standin::ScriptAction&, HWND target) {
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(standin::ModalDialog(), target);
    // A child control passed as the parent resolves to its top-level window as the owner.
    EXPECT_EQ(GetWindow(target, GW_OWNER), owner);
  });
  standin::StartScriptText("ownerstate\nkey esc\n");
  // The script's Escape ends the dialog with IDCANCEL.
  EXPECT_EQ(DialogBoxParamA(module, MAKEINTRESOURCEA(IDD_PLAIN), GetDlgItem(owner, IDOK), PlainProc, 0), IDCANCEL);
  EXPECT_EQ(standin::FinishScript(), "");
  // Ending the modal dialog enables the owner again and clears the current modal dialog.
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(standin::ModalDialog(), nullptr);
}

// A template built in memory, as programs hand to CreateDialogIndirectParamA.
std::vector<WORD> PlainTemplate() {
  std::vector<WORD> words;
  auto dword = [&](DWORD v) {
    words.push_back(LOWORD(v));
    words.push_back(HIWORD(v));
  };
  auto text = [&](const char* s) {
    while (*s) words.push_back(static_cast<BYTE>(*s++));
    words.push_back(0);
  };
  dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
  dword(0);
  words.push_back(1);  // one item
  for (short v : {0, 0, 80, 30}) words.push_back(static_cast<WORD>(v));
  words.push_back(0);  // no menu
  words.push_back(0);  // the dialog class
  text("Built");
  // The point size is present because DS_SETFONT is set in the style above.
  words.push_back(10);
  text("Arial");
  // Here the header runs to 24 words, 48 bytes, already on a 4-byte boundary, so no padding word
  // is added.
  if (words.size() % 2) words.push_back(0);  // items start on a 4-byte boundary
  dword(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
  dword(0);
  for (short v : {5, 5, 40, 14}) words.push_back(static_cast<WORD>(v));
  words.push_back(IDOK);
  // 0xFFFF marks an ordinal class, and atom 0x0080 is Button.
  words.push_back(0xFFFF);
  words.push_back(0x0080);
  text("Go");
  // No creation data: a size of 0.
  words.push_back(0);
  return words;
}

TEST_F(Dialogs, IndirectTemplatesBuildTheSameWay) {
  std::vector<WORD> words = PlainTemplate();
  HWND dialog =
      CreateDialogIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(words.data()), nullptr, RecordingProc, 0);
  ASSERT_NE(dialog, nullptr);
  HWND go = GetDlgItem(dialog, IDOK);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(standin::WindowClassName(go), "Button");
  char text[8];
  GetWindowTextA(go, text, sizeof text);
  EXPECT_STREQ(text, "Go");
  RECT rect;
  GetClientRect(go, &rect);
  // 40 units × 8 base-unit pixels / 4 = 80 pixels.
  EXPECT_EQ(rect.right, 80);  // 40 units at 10 points: 8-pixel base units
}

// A class registered at run time, named by a template.
LRESULT CALLBACK SwatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // DLGC_WANTALLKEYS stops the dialog from turning Enter into the default button's command.
  if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  // The last key pressed is kept in GWLP_USERDATA so the test can read it back.
  if (message == WM_KEYDOWN) SetWindowLongPtrA(window, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
  // A click reports notification code 77 to the parent under IDC_SWATCH.
  if (message == WM_LBUTTONUP) SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(IDC_SWATCH, 77), 0);
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(Dialogs, TemplatesNameClassesRegisteredAtRunTime) {
  // A template naming an unregistered class makes creation fail with a null handle.
  EXPECT_EQ(Modeless(IDD_CUSTOM), nullptr);  // not registered yet
  WNDCLASSA swatch{};
  swatch.lpfnWndProc = SwatchProc;
  swatch.lpszClassName = "TestSwatch";
  ASSERT_NE(RegisterClassA(&swatch), 0);
  HWND dialog = Modeless(IDD_CUSTOM);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  HWND control = GetDlgItem(dialog, IDC_SWATCH);
  EXPECT_EQ(standin::WindowClassName(control), "TestSwatch");
  // The control wants every key: Enter goes to it, not to the default button.
  standin::StartScriptText("key enter\nclick 1017\n");
  record.messages.clear();
  standin::RunScript(dialog);
  EXPECT_EQ(standin::FinishScript(), "");
  EXPECT_EQ(GetWindowLongPtrA(control, GWLP_USERDATA), VK_RETURN);
  // Only the click's command arrives; Enter produced no command at all.
  EXPECT_EQ(record.messages, (std::vector<UINT>{WM_COMMAND}));
  DestroyWindow(dialog);
  // The dialog is destroyed first, because a class cannot be unregistered while windows of it
  // still exist.
  EXPECT_TRUE(UnregisterClassA("TestSwatch", nullptr));
}

TEST_F(Dialogs, DestroyingTellsTheDialogFirstAndTheFocusedEditLeaves) {
  Settings settings;
  HWND dialog = Modeless(IDD_SETTINGS, SettingsProc, nullptr, reinterpret_cast<LPARAM>(&settings));
  settings.events.clear();
  EXPECT_TRUE(DestroyWindow(dialog));
  EXPECT_FALSE(IsWindow(dialog));
  // 512 is 0x0200, EN_KILLFOCUS, sent by the edit as it loses the focus during destruction.
  EXPECT_TRUE(settings.Saw("command 1001 512"));  // EN_KILLFOCUS reached the dialog
}

TEST_F(Dialogs, IsDialogMessageTakesTheDialogsMessages) {
  HWND dialog = Modeless(IDD_PLAIN);
  HWND other = Modeless(IDD_PLAIN);
  record.messages.clear();
  // Escape pressed on a control inside the dialog still becomes the dialog's IDCANCEL.
  MSG escape{GetDlgItem(dialog, IDC_NOTE), WM_KEYDOWN, VK_ESCAPE, 0, 0, POINT{0, 0}};
  EXPECT_TRUE(IsDialogMessageA(dialog, &escape));
  EXPECT_EQ(record.messages, (std::vector<UINT>{WM_COMMAND}));  // IDCANCEL
  MSG close{dialog, WM_CLOSE, 0, 0, 0, POINT{0, 0}};
  EXPECT_TRUE(IsDialogMessageA(dialog, &close));
  EXPECT_EQ(record.messages.back(), static_cast<UINT>(WM_COMMAND));
  MSG elsewhere{other, WM_CLOSE, 0, 0, 0, POINT{0, 0}};
  // A message for a different window is not taken, and FALSE is returned.
  EXPECT_FALSE(IsDialogMessageA(dialog, &elsewhere));
}

TEST_F(Dialogs, ItemHelpers) {
  HWND dialog = Modeless(IDD_SETTINGS);
  struct IntCase {
    const char* text;
    BOOL isSigned;
    UINT value;
    BOOL translated;
  } cases[] = {
      {"42", FALSE, 42, TRUE},
      {"  7  ", FALSE, 7, TRUE},
      {"-5", TRUE, static_cast<UINT>(-5), TRUE},
      {"-5", FALSE, 0, FALSE},
      {"12x", FALSE, 0, FALSE},
      {"", FALSE, 0, FALSE},
      {"4294967295", FALSE, 0xFFFFFFFF, TRUE},
      {"4294967296", FALSE, 0, FALSE},
      {"2147483648", TRUE, 0, FALSE},
  };
  for (const IntCase& c : cases) {
    SetDlgItemTextA(dialog, IDC_COUNT, c.text);
    // Starting from -1 shows that the call wrote translated in every case.
    BOOL translated = -1;
    EXPECT_EQ(GetDlgItemInt(dialog, IDC_COUNT, &translated, c.isSigned), c.value) << c.text;
    EXPECT_EQ(translated, c.translated) << c.text;
  }
  SetDlgItemInt(dialog, IDC_COUNT, static_cast<UINT>(-12), TRUE);
  char text[16];
  // The result counts characters without the terminator.
  EXPECT_EQ(GetDlgItemTextA(dialog, IDC_COUNT, text, sizeof text), 3u);
  EXPECT_STREQ(text, "-12");
  // An unknown id gives 0 and still leaves an empty string in the buffer.
  EXPECT_EQ(GetDlgItemTextA(dialog, 4242, text, sizeof text), 0u);
  EXPECT_STREQ(text, "");

  // Checking IDC_CONE clears every other button in the IDC_BOX..IDC_CONE range.
  CheckRadioButton(dialog, IDC_BOX, IDC_CONE, IDC_CONE);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_CONE), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_BOX), static_cast<UINT>(BST_UNCHECKED));
  CheckDlgButton(dialog, IDC_SMOOTH, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_SMOOTH), static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog, IDOK), static_cast<UINT>(BST_UNCHECKED));

  EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDOK);
  // Moving the default id also moves BS_DEFPUSHBUTTON from OK to Cancel.
  SendMessageA(dialog, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)), IDCANCEL);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(dialog, IDCANCEL), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

  // The group wraps around: the next item after IDC_CONE is IDC_BOX, and the previous one before
  // IDC_BOX is IDC_CONE.
  EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_CONE), FALSE), GetDlgItem(dialog, IDC_BOX));
  EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_BOX), TRUE), GetDlgItem(dialog, IDC_CONE));
}

}  // namespace
