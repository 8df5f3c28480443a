/*
 * Drives the custom controls through a test dialog loaded from a small resource module, either
 * modal under a UI script or modeless with direct calls and messages. Each fixture run initialises
 * the controls against that module, clears the interface journal and destroys every window at the
 * end. ControlsDialog keeps the interfaces the dialog procedure got and records the notifications
 * and commands it saw, and the tests compare these with expected values. Typed values are covered
 * by a parameterised table of cases.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "custcont.h"
#include "resources/resource.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"

namespace {

HINSTANCE TestModule() {
  // Loaded once for the whole test program and never freed; a null module makes each fixture test
  // fail in SetUp.
  static HINSTANCE module = LoadLibraryA(MODULE_DIR "/testmodules/ctltest.dll");
  return module;
}

struct Notification {
  UINT message;
  int id;
  double value;
  bool operator==(const Notification& other) const {
    return message == other.message && id == other.id && value == other.value;
  }
};

std::ostream& operator<<(std::ostream& out, const Notification& n) {
  // The message number prints in hex so that a failed comparison shows it readably.
  return out << "{" << std::hex << n.message << std::dec << ", " << n.id << ", " << n.value << "}";
}

// The test dialog's controls and what its procedure saw, in the pattern the
// modules follow: get every interface at WM_INITDIALOG, read them at OK,
// release each at WM_DESTROY.
struct ControlsDialog {
  ISpinnerControl* size = nullptr;
  ISpinnerControl* count = nullptr;
  ICustButton* pick = nullptr;
  ICustStatus* status = nullptr;
  IColorSwatch* swatch = nullptr;
  std::vector<Notification> notifications;
  std::vector<int> commands;
  float sizeAtOk = -1.0f;
  int countAtOk = -1;
  COLORREF colorAtOk = 0;
  BOOL pressedAtOk = FALSE;

  void Init(HWND dialog) {
    // The order of these gets sets the order of the journal entries that the release test checks:
    // size, count, pick, status, swatch.
    size = GetISpinner(GetDlgItem(dialog, IDC_SIZE_SPIN));
    size->AttachEdit(GetDlgItem(dialog, IDC_SIZE_EDIT), FloatEdit);
    // The range and value are set with flag 0, so setup sends no notification and the OK test
    // expects none.
    size->SetFloatRange(0.0f, 100.0f, 0);
    // The scale of 0.5 is what the arrow and drag test's numbers depend on.
    size->SetDragScale(0.5f);
    size->SetFloatValue(10.0f, 0);
    // The count spinner runs from 1 to 20 and starts at 5.
    count = SetupIntSpinner(dialog, IDC_COUNT_SPIN, IDC_COUNT_EDIT, 1, 20, 5);
    pick = GetICustButton(GetDlgItem(dialog, IDC_PICK));
    pick->SetButtonKind(CustButtonCheck);
    pick->SetHighlight(RGB(0xC0, 0xFF, 0xC0));
    status = GetICustStatus(GetDlgItem(dialog, IDC_STATUS));
    status->SetTextStyle(StatusTextCentered);
    status->ShowText("NONE");
    // RGB(10, 20, 30) is the colour a cancelled pick keeps; the title reaches the picker.
    swatch = GetIColorSwatch(GetDlgItem(dialog, IDC_SWATCH), RGB(10, 20, 30), "Test Color");
  }

  void ReadAtOk() {
    // Values are read before EndDialog, while every control still exists.
    sizeAtOk = size->FloatValue();
    countAtOk = count->IntValue();
    colorAtOk = swatch->CurrentColor();
    pressedAtOk = pick->IsPressed();
  }

  void Release() {
    ReleaseISpinner(size);
    ReleaseISpinner(count);
    ReleaseICustButton(pick);
    ReleaseICustStatus(status);
    ReleaseIColorSwatch(swatch);
    size = count = nullptr;
    pick = nullptr;
    status = nullptr;
    swatch = nullptr;
  }
};

INT_PTR CALLBACK ControlsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG stores it; the cases after that one come once it is set, and
  // WM_DESTROY still checks.
  auto* state = reinterpret_cast<ControlsDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      // lParam is the ControlsDialog pointer given to DialogBoxParamA or CreateDialogParamA.
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      reinterpret_cast<ControlsDialog*>(lParam)->Init(dialog);
      return TRUE;
    case SpinnerChangedMsg:
      state->notifications.push_back(
          {message, LOWORD(wParam), reinterpret_cast<ISpinnerControl*>(lParam)->FloatValue()});
      return TRUE;
    case ColorChangedMsg:
      // The colour is stored as a double so that one Notification type serves both messages.
      state->notifications.push_back({message, LOWORD(wParam), static_cast<double>(lParam)});
      return TRUE;
    case WM_COMMAND:
      // Every BN_CLICKED is recorded, OK included, before OK or Cancel ends the dialog.
      if (HIWORD(wParam) == BN_CLICKED) state->commands.push_back(LOWORD(wParam));
      if (LOWORD(wParam) == IDOK) {
        state->ReadAtOk();
        EndDialog(dialog, 1);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return TRUE;
    case WM_DESTROY:
      // Modal and modeless runs both release here, so a test that calls DestroyWindow also gives
      // every interface back.
      if (state) state->Release();
      return FALSE;
  }
  return FALSE;
}

class CustomControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(TestModule(), nullptr);
    InitCustomControls(TestModule());
    // Clearing after InitCustomControls leaves only the test's own gets and releases in the
    // journal.
    ClearControlInterfaceJournal();
  }
  void TearDown() override { standin::DestroyAllWindows(); }

  INT_PTR RunDialog(const standin::Script& script) {
    standin::StartScript(script);
    INT_PTR result = DialogBoxParamA(TestModule(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, ControlsProc,
                                     reinterpret_cast<LPARAM>(&dialog));
    // Each test expects an empty result once the script has run through.
    EXPECT_EQ(standin::FinishScript(), "");
    return result;
  }

  HWND OpenModeless() {
    HWND window = CreateDialogParamA(TestModule(), MAKEINTRESOURCEA(IDD_CONTROLS), nullptr, ControlsProc,
                                     reinterpret_cast<LPARAM>(&dialog));
    EXPECT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    return window;
  }

  ControlsDialog dialog;
};

TEST_F(CustomControls, OkReadsBackTheValuesSetUp) {
  // 1 is the value EndDialog gives at IDOK.
  EXPECT_EQ(RunDialog(standin::Script().Click(IDOK)), 1);
  EXPECT_FLOAT_EQ(dialog.sizeAtOk, 10.0f);
  EXPECT_EQ(dialog.countAtOk, 5);
  EXPECT_EQ(dialog.colorAtOk, RGB(10, 20, 30));
  EXPECT_FALSE(dialog.pressedAtOk);
  // Setup changed values without notification, so nothing was reported.
  EXPECT_TRUE(dialog.notifications.empty());
}

// A value typed into a spinner's edit field, committed by Enter, by Tab
// (the field loses the focus) or by the click on OK (likewise).
struct TypedCase {
  const char* name;
  int edit;
  const char* text;
  const char* commit;  // "enter", "tab" or "" for the click on OK
  float size;
  int count;
  std::vector<Notification> notifications;
};

void PrintTo(const TypedCase& c, std::ostream* out) { *out << c.name; }

class TypedValues : public CustomControls, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValues, AreClampedNotifiedAndReadBack) {
  const TypedCase& c = GetParam();
  standin::Script script;
  script.Type(c.edit, c.text);
  // With no commit key, the click on OK takes the focus from the field and commits it.
  if (*c.commit) script.Key(c.commit);
  script.Click(IDOK);
  EXPECT_EQ(RunDialog(script), 1);
  EXPECT_FLOAT_EQ(dialog.sizeAtOk, c.size);
  EXPECT_EQ(dialog.countAtOk, c.count);
  EXPECT_EQ(dialog.notifications, c.notifications);
}

// A short name for the table below.
const UINT kSpin = SpinnerChangedMsg;
// Values out of range are clamped to 0 or 100 and to 1 or 20, "12.6" rounds to 13 in the
// whole-number field, and text that is not a number or equals the current value changes nothing
// and notifies nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValues,
    ::testing::Values(
        TypedCase{"InRangeOnEnter", IDC_SIZE_EDIT, "42.5", "enter", 42.5f, 5, {{kSpin, IDC_SIZE_SPIN, 42.5}}},
        TypedCase{"AboveRangeOnTab", IDC_SIZE_EDIT, "150", "tab", 100.0f, 5, {{kSpin, IDC_SIZE_SPIN, 100.0}}},
        TypedCase{"BelowRangeOnOk", IDC_SIZE_EDIT, "-3", "", 0.0f, 5, {{kSpin, IDC_SIZE_SPIN, 0.0}}},
        TypedCase{"NotANumberKeepsTheValue", IDC_SIZE_EDIT, "abc", "tab", 10.0f, 5, {}},
        TypedCase{"TheSameValueSaysNothing", IDC_SIZE_EDIT, "10", "enter", 10.0f, 5, {}},
        TypedCase{"IntRoundsTheTypedValue", IDC_COUNT_EDIT, "12.6", "enter", 10.0f, 13, {{kSpin, IDC_COUNT_SPIN, 13}}},
        TypedCase{"IntAboveRange", IDC_COUNT_EDIT, "99", "tab", 10.0f, 20, {{kSpin, IDC_COUNT_SPIN, 20}}},
        TypedCase{"IntBelowRange", IDC_COUNT_EDIT, "0", "enter", 10.0f, 1, {{kSpin, IDC_COUNT_SPIN, 1}}}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(CustomControls, EditFieldsShowTheCommittedValue) {
  HWND window = OpenModeless();
  standin::StartScript(standin::Script().Type(IDC_SIZE_EDIT, "150").Key("tab").Type(IDC_COUNT_EDIT, "x").Key("tab"));
  standin::RunScript(window);
  EXPECT_EQ(standin::FinishScript(), "");
  char text[32];
  GetDlgItemTextA(window, IDC_SIZE_EDIT, text, sizeof text);
  // The field shows the clamped 100 with three decimals, and the count field, given "x", shows its
  // kept value 5 again.
  EXPECT_STREQ(text, "100.000");
  GetDlgItemTextA(window, IDC_COUNT_EDIT, text, sizeof text);
  EXPECT_STREQ(text, "5");
  DestroyWindow(window);
}

TEST_F(CustomControls, RangeLimitsTheCurrentValueOnlyWhenAsked) {
  HWND window = OpenModeless();
  // The value set here is kept even though it lies outside the range 0 to 100.
  dialog.size->SetFloatValue(250.0f, 0);
  dialog.size->SetFloatRange(0.0f, 300.0f, 0);
  dialog.size->SetFloatRange(0.0f, 200.0f, 0);
  EXPECT_FLOAT_EQ(dialog.size->FloatValue(), 250.0f);
  // Only flag 1 pulls the current value into the new range: 250 becomes 200, and the count 5
  // becomes 3.
  dialog.size->SetFloatRange(0.0f, 200.0f, 1);
  EXPECT_FLOAT_EQ(dialog.size->FloatValue(), 200.0f);
  dialog.count->SetIntRange(1, 3, 1);
  EXPECT_EQ(dialog.count->IntValue(), 3);
  // Limiting by range sends no notification.
  EXPECT_TRUE(dialog.notifications.empty());
  // A value set with notification tells the parent.
  dialog.size->SetFloatValue(7.0f, 1);
  EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{kSpin, IDC_SIZE_SPIN, 7.0}}));
  DestroyWindow(window);
}

// The positive kinds keep their values at 0 or more even where the range
// would allow less; the whole-number kind rounds as IntEdit does.
TEST_F(CustomControls, PositiveKindsNeverGoBelowZero) {
  HWND window = OpenModeless();
  // Attaching the field again changes the spinner's kind.
  dialog.size->AttachEdit(GetDlgItem(window, IDC_SIZE_EDIT), PositiveFloatEdit);
  dialog.size->SetFloatRange(-50.0f, 50.0f, 0);
  dialog.count->AttachEdit(GetDlgItem(window, IDC_COUNT_EDIT), PositiveIntEdit);
  dialog.count->SetIntRange(-5, 5, 0);
  struct Case {
    int edit;
    const char* text;
    float size;
    int count;
  };
  // Traced: "-3" gives 0 though the range allows -50, "-2" gives 0, "3.6" rounds to 4, and "80"
  // stops at the upper end 50.
  const Case cases[] = {{IDC_SIZE_EDIT, "-3", 0.0f, 5},
                        {IDC_SIZE_EDIT, "2.5", 2.5f, 5},
                        {IDC_COUNT_EDIT, "-2", 2.5f, 0},
                        {IDC_COUNT_EDIT, "3.6", 2.5f, 4},
                        {IDC_SIZE_EDIT, "80", 50.0f, 4}};
  for (const Case& c : cases) {
    standin::StartScript(standin::Script().Type(c.edit, c.text).Key("enter"));
    standin::RunScript(window);
    EXPECT_EQ(standin::FinishScript(), "");
    EXPECT_FLOAT_EQ(dialog.size->FloatValue(), c.size) << c.text;
    EXPECT_EQ(dialog.count->IntValue(), c.count) << c.text;
  }
  DestroyWindow(window);
}

TEST_F(CustomControls, ArrowsStepAndDraggingChangesByTheScale) {
  HWND window = OpenModeless();
  HWND spinner = GetDlgItem(window, IDC_SIZE_SPIN);
  RECT client;
  GetClientRect(spinner, &client);
  // y 0 is the upper end of the spinner, and the move to y -4 drags 4 pixels upward.
  SendMessageA(spinner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 0));
  SendMessageA(spinner, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1, -4));
  SendMessageA(spinner, WM_LBUTTONUP, 0, MAKELPARAM(1, -4));
  EXPECT_FLOAT_EQ(dialog.size->FloatValue(), 12.5f);
  // client.bottom - 1 is the lower end, which brings the value down by 0.5 from 12.5 to 12.0.
  SendMessageA(spinner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, client.bottom - 1));
  SendMessageA(spinner, WM_LBUTTONUP, 0, MAKELPARAM(1, client.bottom - 1));
  EXPECT_FLOAT_EQ(dialog.size->FloatValue(), 12.0f);
  // Three changes are reported, and the second is the drag's 12.5.
  ASSERT_EQ(dialog.notifications.size(), 3u);
  EXPECT_EQ(dialog.notifications[1], (Notification{kSpin, IDC_SIZE_SPIN, 12.5}));
  // The count spinner steps by whole numbers and stops at its range.
  HWND countSpinner = GetDlgItem(window, IDC_COUNT_SPIN);
  // Thirty steps up from 5 go well past 20, so the result shows the value stopping at the range
  // end.
  for (int i = 0; i < 30; ++i) {
    SendMessageA(countSpinner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 0));
    SendMessageA(countSpinner, WM_LBUTTONUP, 0, MAKELPARAM(1, 0));
  }
  EXPECT_EQ(dialog.count->IntValue(), 20);
  DestroyWindow(window);
}

TEST_F(CustomControls, CheckButtonTogglesAndTellsTheParent) {
  // Three clicks toggle off, on, off, on, so the button is pressed at OK, and each click reaches
  // the parent as a command.
  EXPECT_EQ(RunDialog(standin::Script().Click(IDC_PICK).Click(IDC_PICK).Click(IDC_PICK).Click(IDOK)), 1);
  EXPECT_EQ(dialog.commands, (std::vector<int>{IDC_PICK, IDC_PICK, IDC_PICK, IDOK}));
  EXPECT_TRUE(dialog.pressedAtOk);
}

TEST_F(CustomControls, LabelsAndStatusTexts) {
  HWND window = OpenModeless();
  dialog.pick->SetLabel("Picking");
  dialog.status->ShowText("Box01");
  // A status field addressed through the button interface shows its label.
  ICustButton* statusAsButton = GetICustButton(GetDlgItem(window, IDC_STATUS));
  ASSERT_NE(statusAsButton, nullptr);
  statusAsButton->SetLabel("12.500000.");
  ReleaseICustButton(statusAsButton);
  // The first entry of each history is the text the window started with.
  EXPECT_EQ(standin::TextHistory(GetDlgItem(window, IDC_PICK)), (std::vector<std::string>{"Pick Node", "Picking"}));
  EXPECT_EQ(standin::TextHistory(GetDlgItem(window, IDC_STATUS)),
            (std::vector<std::string>{"-none-", "NONE", "Box01", "12.500000."}));
  DestroyWindow(window);
}

TEST_F(CustomControls, SwatchTakesAPickedColourAndKeepsItOnCancel) {
  // The click opens the picker, which takes the scripted colour line; one ColorChangedMsg follows
  // with the new colour.
  EXPECT_EQ(RunDialog(standin::Script().Click(IDC_SWATCH).Line("color 255 128 0").Click(IDOK)), 1);
  EXPECT_EQ(dialog.colorAtOk, RGB(255, 128, 0));
  EXPECT_EQ(dialog.notifications,
            (std::vector<Notification>{{ColorChangedMsg, IDC_SWATCH, static_cast<double>(RGB(255, 128, 0))}}));

  ControlsDialog cancelled;
  // The first run left values in dialog, so a fresh object replaces them before the second run.
  dialog = cancelled;
  EXPECT_EQ(RunDialog(standin::Script().Click(IDC_SWATCH).Line("color cancel").Click(IDOK)), 1);
  // Cancel keeps the swatch's initial colour and reports nothing.
  EXPECT_EQ(dialog.colorAtOk, RGB(10, 20, 30));
  EXPECT_TRUE(dialog.notifications.empty());
}

TEST_F(CustomControls, MalformedColourLinesAreRefused) {
  for (const char* line : {"color 256 0 0", "color 1 2", "color red green blue"})
    EXPECT_THROW(standin::StartScript(standin::Script().Line(line)), std::runtime_error) << line;
}

TEST_F(CustomControls, EveryInterfaceIsReleasedOnceWhenTheDialogGoes) {
  EXPECT_EQ(RunDialog(standin::Script().Click(IDCANCEL)), 0);
  EXPECT_EQ(HeldControlInterfaces(), 0);
  std::vector<ControlInterfaceUse> journal = ControlInterfaceJournal();
  // Five gets at WM_INITDIALOG and five releases at WM_DESTROY.
  ASSERT_EQ(journal.size(), 10u);
  const char* names[] = {"ISpinnerControl", "ISpinnerControl", "ICustButton", "ICustStatus", "IColorSwatch"};
  const int ids[] = {IDC_SIZE_SPIN, IDC_COUNT_SPIN, IDC_PICK, IDC_STATUS, IDC_SWATCH};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(journal[i].interfaceName, names[i]);
    EXPECT_EQ(journal[i].controlId, ids[i]);
    EXPECT_FALSE(journal[i].release);
    EXPECT_EQ(journal[i + 5].interfaceName, names[i]);
    EXPECT_EQ(journal[i + 5].controlId, ids[i]);
    EXPECT_TRUE(journal[i + 5].release);
    EXPECT_TRUE(journal[i + 5].valid);
  }
}

TEST_F(CustomControls, ASecondReleaseIsNotedAndHarmless) {
  HWND window = OpenModeless();
  ISpinnerControl* spinner = GetISpinner(GetDlgItem(window, IDC_SIZE_SPIN));
  ReleaseISpinner(spinner);
  // The second release of the same pointer is noted but changes no count.
  ReleaseISpinner(spinner);
  DestroyWindow(window);
  // The dialog's own release after the window went is still counted.
  EXPECT_EQ(HeldControlInterfaces(), 0);
  std::vector<ControlInterfaceUse> journal = ControlInterfaceJournal();
  int invalid = 0;
  for (const ControlInterfaceUse& use : journal) invalid += use.valid ? 0 : 1;
  // Exactly one entry, the repeated release, is invalid.
  EXPECT_EQ(invalid, 1);
}

TEST_F(CustomControls, InterfacesOnlyForTheirOwnClasses) {
  HWND window = OpenModeless();
  // Plain windows are not custom controls, and a button is not a status field, so each request
  // gives null.
  EXPECT_EQ(GetISpinner(GetDlgItem(window, IDC_SIZE_EDIT)), nullptr);
  EXPECT_EQ(GetISpinner(GetDlgItem(window, IDOK)), nullptr);
  EXPECT_EQ(GetICustStatus(GetDlgItem(window, IDC_PICK)), nullptr);
  EXPECT_EQ(GetIColorSwatch(GetDlgItem(window, IDC_NOTE), 0, "x"), nullptr);
  // Setting up a spinner on an id that is not a spinner also gives null.
  EXPECT_EQ(SetupFloatSpinner(window, IDC_NOTE, IDC_SIZE_EDIT, 0.0f, 1.0f, 0.5f, 0.1f), nullptr);
  EXPECT_EQ(GetISpinner(nullptr), nullptr);
  DestroyWindow(window);
}

TEST_F(CustomControls, CenterWindowOverTheParentOrTheDesktop) {
  // A fixed desktop size makes the expected centred position computable.
  standin::SetDesktopSize(1000, 800);
  HWND window = OpenModeless();
  RECT rect;
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  CenterWindow(window, nullptr);
  GetWindowRect(window, &rect);
  // For example, a window 300 wide lands at left (1000 - 300) / 2 = 350.
  EXPECT_EQ(rect.left, (1000 - width) / 2);
  EXPECT_EQ(rect.top, (800 - height) / 2);

  HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 100, 50, 400, 300, nullptr, nullptr, nullptr, nullptr);
  CenterWindow(window, parent);
  GetWindowRect(window, &rect);
  // Over the parent at 100, 50 and 400 by 300, the left edge is 100 + (400 - width) / 2.
  EXPECT_EQ(rect.left, 100 + (400 - width) / 2);
  EXPECT_EQ(rect.top, 50 + (300 - height) / 2);
  DestroyWindow(window);
  DestroyWindow(parent);
}

}  // namespace
