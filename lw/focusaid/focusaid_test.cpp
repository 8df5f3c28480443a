// The focus calculator run by the stand-in layout host, its dialogs
// answered by UI scripts.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "lwhost.h"
#include "standin/control_colours.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"
#include "testtools.h"

namespace lwhost {
namespace {

// The built module file that each test loads.
const std::string kModule = std::string(MODULE_DIR) + "/focusaid.p";

// What a dialog showed when the script reached a "snapshot" line.
struct Snapshot {
  std::map<int, std::string> texts;
  std::map<int, int> sliders;
  std::map<int, bool> checked;
  int filmSelection = -1;
  int focusId = 0;
  HWND owner = nullptr;
  RECT rect{};
  // Recorded only for the ids TakeSnapshot asks about and only when that control exists.
  std::map<int, standin::ControlColours> colours;  // by control id; 0 for the dialog itself
  // Stays true unless a test has set aboveHost.
  bool aboveHostEnabled = true;
};

// A global, because the script's action callbacks are free functions; the fixture clears it for
// each test.
std::vector<Snapshot> snapshots;
// A window stacked above the host's main window, while a test has one.
HWND aboveHost = nullptr;

std::string Text(HWND dialog, int id) {
  char text[256] = "";
  // The buffer starts empty, so an id the dialog does not have reads as "".
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Serves both the calculator and the frame dialog: texts of ids a dialog lacks come back empty,
// and sliders are recorded only for the controls present.
void TakeSnapshot(const standin::ScriptAction&, HWND dialog) {
  Snapshot shot;
  for (int id : {100, 101, 120, 121, 122, 123, 124, 125, 150}) shot.texts[id] = Text(dialog, id);
  for (int id : {102, 130, 131, 132, 133, 134})
    if (HWND slider = GetDlgItem(dialog, id)) shot.sliders[id] = GetScrollPos(slider, SB_CTL);
  for (int id = 140; id <= 144; ++id) shot.checked[id] = IsDlgButtonChecked(dialog, id) == BST_CHECKED;
  shot.filmSelection = static_cast<int>(SendDlgItemMessageA(dialog, 110, CB_GETCURSEL, 0, 0));
  shot.focusId = GetDlgCtrlID(GetFocus());
  shot.owner = GetWindow(dialog, GW_OWNER);
  GetWindowRect(dialog, &shot.rect);
  shot.colours[0] = standin::ColoursOf(dialog);
  if (aboveHost) shot.aboveHostEnabled = IsWindowEnabled(aboveHost);
  for (int id : {1, 100, 101, 102, 121, 130})
    if (HWND control = GetDlgItem(dialog, id)) shot.colours[id] = standin::ColoursOf(control);
  snapshots.push_back(shot);
}

// "page ID up|down": the scroll bar's arrows beside the thumb.
void PageSlider(const standin::ScriptAction& action, HWND dialog) {
  // The WM_HSCROLL carries the slider's handle in lParam, as a scroll bar control notifies its
  // parent, so the dialog handles it like a click on the arrow.
  HWND slider = GetDlgItem(dialog, std::stoi(action.words[0]));
  int code = action.words[1] == "down" ? SB_PAGEDOWN : SB_PAGEUP;
  SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(slider));
}

// The comma expression registers both actions during static initialisation, before any test starts
// a script.
const bool actionsRegistered = (standin::RegisterActionKind("snapshot", nullptr, &TakeSnapshot),
                                standin::RegisterActionKind("page", nullptr, &PageSlider), true);

struct Outcome {
  int result = -1;
  std::string scriptError;
  std::vector<std::string> lookups;
  std::vector<CameraCall> cameraCalls;
  HWND mainWindow = nullptr;
  RECT mainRect{};
};

class FocusAid : public ::testing::Test {
 protected:
  // Each test starts with no snapshots, since the list is global.
  FocusAid() : module_(kModule) { snapshots.clear(); }

  Outcome Run(const standin::Script& ui, Script script = Script(), int version = 1,
              std::function<void(Host&)> prepare = nullptr) {
    Host host(std::move(script));
    // Runs after the host is built but before the script starts and the command is activated, so a
    // test can change scene info or make windows first.
    if (prepare) prepare(host);
    standin::StartScript(ui);
    Outcome outcome;
    outcome.result = host.Activate(module_, "LayoutGeneric", "Focus_Aid", version);
    // An empty string means the whole UI script ran as written; every test checks for it.
    outcome.scriptError = standin::FinishScript();
    for (const LookupCall& call : host.lookups) {
      EXPECT_EQ(call.mode, 0);
      outcome.lookups.push_back(call.name);
    }
    outcome.cameraCalls = host.cameraCalls;
    outcome.mainWindow = static_cast<HWND>(host.displayInfo.mainWindow);
    if (outcome.mainWindow) GetWindowRect(outcome.mainWindow, &outcome.mainRect);
    // problems.front() is evaluated only when the check fails, that is, when the list is not
    // empty.
    EXPECT_TRUE(host.problems.empty()) << host.problems.front();
    return outcome;
  }

  Module module_;
};

// Appends a snapshot line to the given script, so Snap(x) snapshots after x's steps, and nested
// Snaps give snapshots in script order.
standin::Script Snap(standin::Script script = standin::Script()) { return script.Line("snapshot"); }

// A single camera key; the argument order differs from the order of the CameraKey fields.
Script WithCamera(double zoom, double lensLength, double focus, double fStop) {
  Script script;
  CameraKey key;
  key.zoom = zoom;
  key.lensLength = lensLength;
  key.focusDistance = focus;
  key.focalRatio = fStop;
  script.cameraKeys.push_back(key);
  return script;
}

TEST_F(FocusAid, RefusesOtherVersionsBeforeLookingAnythingUp) {
  // Unlike curvekeys, version 0 is refused too; only 1 is accepted.
  for (int version : {0, 2}) {
    Outcome outcome = Run(standin::Script(), Script(), version);
    EXPECT_EQ(outcome.result, ActivateWrongVersion);
    EXPECT_TRUE(outcome.lookups.empty());
    EXPECT_EQ(outcome.scriptError, "");
  }
}

TEST_F(FocusAid, OpensWithTheRememberedValuesWhenTheSceneHasNoCamera) {
  Script script;
  script.noCamera = true;
  Outcome outcome = Run(Snap().Click(1), script);
  EXPECT_EQ(outcome.result, ActivateDone);
  EXPECT_EQ(outcome.scriptError, "");
  // With no camera in the scene, lookups stop after item info, and the camera and scene records
  // are never asked for.
  EXPECT_EQ(outcome.lookups, (std::vector<std::string>{"Host Display Info", "LW Item Info"}));
  EXPECT_TRUE(outcome.cameraCalls.empty());
  ASSERT_EQ(snapshots.size(), 1u);
  const Snapshot& shot = snapshots[0];
  EXPECT_EQ(shot.texts.at(121), " 0.7469");
  EXPECT_EQ(shot.texts.at(122), " 1.0000");
  EXPECT_EQ(shot.texts.at(123), " 1.5126");
  EXPECT_EQ(shot.texts.at(124), " 4.0000");
  EXPECT_EQ(shot.texts.at(125), " 3.2000");
  EXPECT_EQ(shot.texts.at(120), " 0.0500");
  EXPECT_EQ(shot.texts.at(150), "Equivalent lens:  24 mm        ");
  EXPECT_EQ(shot.filmSelection, 2);
  EXPECT_EQ(shot.checked, (std::map<int, bool>{{140, false}, {141, true}, {142, false}, {143, false}, {144, true}}));
  EXPECT_EQ(shot.focusId, 120);
  // Sliders: log10 of the value placed in the row's exponent range.
  EXPECT_EQ(shot.sliders.at(131), 16383);  // 1.0 in -2..2
  EXPECT_EQ(shot.sliders.at(133), 9863);   // 4.0 in 0..2
  EXPECT_EQ(shot.owner, outcome.mainWindow);
  // Centred over the host's main window.
  int width = shot.rect.right - shot.rect.left, height = shot.rect.bottom - shot.rect.top;
  // This follows the same centring arithmetic as CenterOverHost.
  EXPECT_EQ(shot.rect.left, (outcome.mainRect.left + outcome.mainRect.right - width) / 2);
  EXPECT_EQ(shot.rect.top, (outcome.mainRect.top + outcome.mainRect.bottom - height) / 2);
}

// The colours DialogColours gives for the dialog, its statics and, when asked, its buttons.
bool GreyOnBlack(const standin::ControlColours& colours) {
  return colours.brush == GetStockObject(LTGRAY_BRUSH) && colours.text == RGB(0, 0, 0) &&
         colours.back == RGB(0xC0, 0xC0, 0xC0);
}

TEST_F(FocusAid, DialogsAreBlackOnLightGreyWithGreyScrollBars) {
  // Snapshots the calculator, clicks 100 to open the frame dialog and snapshots that, then OK
  // closes the frame dialog and OK closes the calculator.
  Outcome outcome = Run(Snap(Snap().Click(100)).Click(1).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(snapshots.size(), 2u);
  const Snapshot& calculator = snapshots[0];
  for (int id : {0, 100, 102}) EXPECT_TRUE(GreyOnBlack(calculator.colours.at(id))) << id;
  // The calculator's slider 130 gets the grey scroll bar brush.
  EXPECT_EQ(calculator.colours.at(130).brush, GetStockObject(GRAY_BRUSH));
  EXPECT_FALSE(GreyOnBlack(calculator.colours.at(121)));  // edits keep the system's colours
  const Snapshot& frame = snapshots[1];
  for (int id : {0, 100}) EXPECT_TRUE(GreyOnBlack(frame.colours.at(id))) << id;
  EXPECT_EQ(frame.colours.at(102).brush, GetStockObject(GRAY_BRUSH));
  // In the frame dialog, button 1 is expected to keep the system's colours, while the calculator's
  // button 100 is expected grey.
  EXPECT_FALSE(GreyOnBlack(frame.colours.at(1)));  // so do its buttons
}

TEST_F(FocusAid, WindowAboveTheHostIsDisabledWhileTheCalculatorIsOpen) {
  // Runs before activation; the new popup is the window the calculator must disable while it is
  // open.
  Outcome outcome = Run(Snap().Click(1), Script(), 1, [](Host& host) {
    DisplayInfo(host);
    aboveHost = CreateWindowExA(0, "Static", "Timeline", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                nullptr);
  });
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(snapshots.size(), 1u);
  EXPECT_FALSE(snapshots[0].aboveHostEnabled);
  // Enabled again once the dialog has closed.
  EXPECT_TRUE(IsWindowEnabled(aboveHost));
  DestroyWindow(aboveHost);
  // Reset so that later tests take no enabled state from a destroyed window.
  aboveHost = nullptr;
}

TEST_F(FocusAid, ReadsTheFirstCameraAtTimeZero) {
  Outcome outcome = Run(Snap().Click(1), WithCamera(2.0, 26.7, 4.0, 2.8));
  EXPECT_EQ(outcome.lookups,
            (std::vector<std::string>{"Host Display Info", "LW Item Info", "LW Camera Info", "LW Scene Info"}));
  // Four camera reads in GrabCamera's order, all at time 0.0 and all on the scene's first camera.
  ASSERT_EQ(outcome.cameraCalls.size(), 4u);
  const char* order[] = {"GetFocusDistance", "GetFocalRatio", "GetZoom", "GetLensLength"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(outcome.cameraCalls[i].function, order[i]);
    EXPECT_EQ(outcome.cameraCalls[i].time, 0.0);
    EXPECT_EQ(outcome.cameraCalls[i].camera, FirstCamera());
  }
  const Snapshot& shot = snapshots.at(0);
  EXPECT_EQ(shot.texts.at(122), " 4.0000");
  EXPECT_EQ(shot.texts.at(124), " 2.8000");
  EXPECT_EQ(shot.texts.at(125), " 2.0000");
  EXPECT_EQ(shot.filmSelection, 6);  // 26.7 mm at zoom 2: the 35 mm SLR
  EXPECT_EQ(shot.texts.at(150), "Equivalent lens:  27 mm        ");
}

// Only a decimal number greater than 0 is taken: whatever else the C
// library would read (infinity, NaN, hexadecimal) is refused like "0".
TEST_F(FocusAid, RejectedEntriesShowAStarAndKeepThePreviousValue) {
  Script script;
  script.noCamera = true;
  const struct {
    int id;
    const char* typed;
  } cases[] = {{123, "0"}, {123, "inf"}, {123, "nan"}, {121, "0x10"}, {124, "infinity"}, {120, "abc"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    snapshots.clear();
    // The tab moves focus away, which is what makes the dialog take the typed text.
    Outcome outcome = Run(Snap(standin::Script().Type(c.id, c.typed).Key("tab")).Click(1), script);
    EXPECT_EQ(outcome.scriptError, "");
    ASSERT_EQ(snapshots.size(), 1u);
    const Snapshot& shot = snapshots[0];
    EXPECT_EQ(shot.texts.at(c.id), " *");
    // Every other field keeps its value, and the far limit its slider.
    const std::map<int, std::string> kept = {{120, " 0.0500"}, {121, " 0.7469"}, {122, " 1.0000"},
                                             {123, " 1.5126"}, {124, " 4.0000"}, {125, " 3.2000"}};
    for (const auto& [id, text] : kept) {
      if (id != c.id) {
        EXPECT_EQ(shot.texts.at(id), text) << id;
      }
    }
    // The far slider stays at the default far's position even when the far field shows the star.
    EXPECT_EQ(shot.sliders.at(132), 17855);  // 1.5126 in -2..2
  }
}

TEST_F(FocusAid, FocusBeyondTheHyperfocalDistanceShowsAnInfiniteFar) {
  // Focus locked: near = 2.88 x 3 / (2.88 + 3 - 0.024); the far limit comes out negative.
  Outcome outcome = Run(Snap(standin::Script().Type(122, "3").Key("tab")).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  const Snapshot& shot = snapshots.at(0);
  EXPECT_EQ(shot.texts.at(121), " 1.4754");
  EXPECT_EQ(shot.texts.at(122), " 3.0000");
  // The negative far is shown as " *", and its slider is pushed to the top of its range.
  EXPECT_EQ(shot.texts.at(123), " *");
  EXPECT_EQ(shot.sliders.at(132), 32767);
}

TEST_F(FocusAid, SliderMidpointGivesAboutOneMetre) {
  Outcome outcome = Run(Snap(standin::Script().Scroll(131, 16384)).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  EXPECT_EQ(snapshots.at(0).texts.at(122), " 1.0001");  // 10^(-2 + 4 x 16384 / 32767) = 1.00014
  EXPECT_EQ(snapshots.at(0).sliders.at(131), 16384);
}

// Escape leaves the dialog open: the snapshot after it is still taken, and only Click(1) ends the
// run.
TEST_F(FocusAid, EscapeDoesNotCloseTheCalculator) {
  Outcome outcome = Run(Snap(standin::Script().Key("esc")).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  EXPECT_EQ(snapshots.size(), 1u);
  EXPECT_EQ(outcome.result, ActivateDone);
}

TEST_F(FocusAid, LockRadiosMoveTheLockWithoutSolving) {
  Outcome outcome = Run(Snap(standin::Script().Click(140).Click(143)).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  const Snapshot& shot = snapshots.at(0);
  EXPECT_EQ(shot.checked, (std::map<int, bool>{{140, true}, {141, false}, {142, false}, {143, true}, {144, false}}));
  // Moving the lock leaves the computed fields as they were.
  EXPECT_EQ(shot.texts.at(121), " 0.7469");
}

TEST_F(FocusAid, GrabReadsTheCameraAtTheChosenFrame) {
  Script script = WithCamera(3.2, 24.0, 1.0, 4.0);
  CameraKey later = script.cameraKeys[0];
  later.time = 3.0;
  later.focusDistance = 2.5;
  script.cameraKeys.push_back(later);
  // Frame 90 becomes time 3.0, the second key's time, so the grab reads focus 2.5. The last frame
  // is raised to 120 so that 90 is not clamped.
  Outcome outcome = Run(Snap(standin::Script().Click(100).Type(101, "90").Click(1)).Click(1), script, 1,
                        [](Host& host) { host.sceneInfo.lastFrame = 120; });
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(outcome.cameraCalls.size(), 8u);
  // Calls 0 to 3 are the read at activation; calls 4 to 7 come from the grab.
  for (int i = 4; i < 8; ++i) EXPECT_EQ(outcome.cameraCalls[i].time, 3.0);
  EXPECT_EQ(snapshots.at(0).texts.at(122), " 2.5000");
}

TEST_F(FocusAid, CancelledFrameDialogChangesNothing) {
  // Cancel, button 2, closes the frame dialog without grabbing, so only the four reads from
  // activation remain.
  Outcome outcome = Run(Snap(standin::Script().Click(100).Type(101, "30").Click(2)).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  EXPECT_EQ(outcome.cameraCalls.size(), 4u);
  EXPECT_EQ(snapshots.at(0).texts.at(122), " 1.0000");
}

struct TimecodeCase {
  int first, last;
  double rate;
  const char* typed;
  const char* timecode;
  const char* frame;
};

TEST_F(FocusAid, FrameDialogShowsTheTimecodeOfTheFrame) {
  // At 30 fps, frame 95 is 3 s and 5 frames; frame 108000 is 3600 s, one hour. At 29.97, frame 100
  // shows 0:00:03:10, the same as thirty frames per second would give.
  const TimecodeCase cases[] = {
      {1, 200, 30.0, "95", "0:00:03:05", "95"},
      {0, 200000, 30.0, "108000", "1:00:00:00", "108000"},
      {1, 200, 29.97, "100", "0:00:03:10", "100"},
      {1, 60, 30.0, "500", "0:00:02:00", "60"},  // clamped to the last frame
      {5, 60, 30.0, "x", "0:00:00:05", "5"},     // not a number: the first frame
  };
  for (const TimecodeCase& c : cases) {
    snapshots.clear();
    // The frame is typed and tabbed so the timecode updates, then the snapshot is taken, Cancel
    // closes the frame dialog, and OK closes the calculator.
    Outcome outcome = Run(Snap(standin::Script().Click(100).Type(101, c.typed).Key("tab")).Click(2).Click(1), Script(),
                          1, [&](Host& host) {
                            host.sceneInfo.firstFrame = c.first;
                            host.sceneInfo.lastFrame = c.last;
                            host.sceneInfo.frameRate = c.rate;
                          });
    EXPECT_EQ(outcome.scriptError, "");
    ASSERT_EQ(snapshots.size(), 1u);
    EXPECT_EQ(snapshots[0].texts.at(100), c.timecode) << c.typed;
    EXPECT_EQ(snapshots[0].texts.at(101), c.frame) << c.typed;
    EXPECT_EQ(snapshots[0].sliders.at(102), std::stoi(c.frame)) << c.typed;
  }
}

TEST_F(FocusAid, FrameSliderPagesByATwelfthOfTheScene) {
  // Frames 1 to 60 page by 5; the remembered frame starts clamped to the first.
  Outcome outcome = Run(Snap(Snap(standin::Script().Click(100)).Line("page 102 down"))
                            .Line("page 102 up")
                            .Line("page 102 up")
                            .Click(2)
                            .Click(1));
  // 60 frames over 12 gives pages of 5: one page down from frame 1 lands on 6, and the two page
  // ups below clamp back at the first frame.
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_EQ(snapshots[0].texts.at(101), "1");
  EXPECT_EQ(snapshots[1].texts.at(101), "6");
  EXPECT_EQ(snapshots[1].texts.at(100), "0:00:00:06");
}

TEST_F(FocusAid, MissingServicesLeaveTheirPartOut) {
  {
    Script script;
    script.missingServices = {"Host Display Info"};
    Outcome outcome = Run(Snap().Click(1), script);
    EXPECT_EQ(outcome.scriptError, "");
    EXPECT_EQ(snapshots.at(0).owner, nullptr);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const RECT& r = snapshots.at(0).rect;
    // The dialog is centred on the desktop, taking the desktop's left edge as 0.
    EXPECT_EQ(r.left, (desktop.right - (r.right - r.left)) / 2);
  }
  {
    // No scene record: Grab shows no frame dialog.
    Script script;
    script.missingServices = {"LW Scene Info"};
    Outcome outcome = Run(standin::Script().Click(100).Click(1), script);
    EXPECT_EQ(outcome.scriptError, "");
    // Clicking Grab without the scene record reads nothing more: only the four reads made at
    // activation.
    EXPECT_EQ(outcome.cameraCalls.size(), 4u);
  }
  {
    // No camera record: the frame dialog still runs, nothing is read.
    Script script;
    script.missingServices = {"LW Camera Info"};
    Outcome outcome = Run(Snap(standin::Script().Click(100).Click(1)).Click(1), script);
    EXPECT_EQ(outcome.scriptError, "");
    // With no camera record, the frame dialog still opens and closes, but no camera value is read
    // and the defaults stay.
    EXPECT_TRUE(outcome.cameraCalls.empty());
    EXPECT_EQ(snapshots.at(0).texts.at(121), " 0.7469");
  }
  {
    Script script;
    script.missingServices = {"LW Item Info"};
    Outcome outcome = Run(standin::Script().Click(100).Click(1), script);
    EXPECT_EQ(outcome.scriptError, "");
    // Without item info, the camera and scene records are never looked up.
    EXPECT_EQ(outcome.lookups, (std::vector<std::string>{"Host Display Info", "LW Item Info"}));
  }
}

TEST_F(FocusAid, CustomFilmUsesTheLastUnmatchedCamera) {
  // 50 mm at zoom 3.2 fits no fixed format: Custom, 15.625 mm per unit of zoom.
  Outcome outcome = Run(Snap(Snap(Snap().Choose(110, "35 mm motion picture")).Choose(110, "Custom")).Click(1),
                        WithCamera(3.2, 50.0, 1.0, 4.0));
  EXPECT_EQ(outcome.scriptError, "");
  ASSERT_EQ(snapshots.size(), 3u);
  // The camera fits no fixed format, so the combo shows Custom at index 11 with its 50 mm
  // equivalent.
  EXPECT_EQ(snapshots[0].filmSelection, 11);
  EXPECT_EQ(snapshots[0].texts.at(150), "Equivalent lens:  50 mm        ");
  EXPECT_EQ(snapshots[1].texts.at(150), "Equivalent lens:  24 mm        ");  // zoom held
  EXPECT_EQ(snapshots[1].texts.at(125), " 3.2000");
  // Choosing Custom again brings back the camera's 50 mm equivalent rather than the 24 mm of the
  // format chosen before it.
  EXPECT_EQ(snapshots[2].texts.at(150), "Equivalent lens:  50 mm        ");
}

TEST_F(FocusAid, FilmChangeWithTheFStopHeldMovesTheZoom) {
  // Clicking 143 holds the f-stop, so the film change moves the zoom instead of the equivalent
  // lens.
  Outcome outcome = Run(Snap(standin::Script().Click(143).Choose(110, "16 mm motion picture")).Click(1));
  EXPECT_EQ(outcome.scriptError, "");
  EXPECT_EQ(snapshots.at(0).texts.at(125), " 6.8571");  // 24 mm over 3.5
  EXPECT_EQ(snapshots.at(0).texts.at(150), "Equivalent lens:  24 mm        ");
}

TEST(FocusAidRenamed, DialogsNeedTheModulesOwnFileName) {
  std::string copy = TempPath("renamed.p");
  std::filesystem::copy_file(kModule, copy, std::filesystem::copy_options::overwrite_existing);
  Host host;
  Module renamed(copy);
  standin::StartScript(standin::Script());
  // Under another file name the module still finishes with ActivateDone, and the empty script
  // expects no dialog step.
  EXPECT_EQ(host.Activate(renamed, "LayoutGeneric", "Focus_Aid", 1), ActivateDone);
  EXPECT_EQ(standin::FinishScript(), "");
}

TEST_F(FocusAid, RunsFromTheCommandLine) {
  std::ostringstream out, err;
  standin::StartScript(standin::Script().Click(1));
  EXPECT_EQ(RunCommandLine({"run", kModule, "Focus_Aid", "--camera", "0:3.2,24,1,4", "--scene", "1,60,30"}, out, err),
            0)
      << err.str();
  EXPECT_EQ(standin::FinishScript(), "");
  // Without --fields, only the result line is printed.
  EXPECT_EQ(out.str(), "result: 0\n");
}

// With --fields the user sees the depths the calculator worked out, as the
// dialog showed them when it closed.
TEST_F(FocusAid, CommandLinePrintsTheFieldsOnRequest) {
  std::ostringstream out, err;
  standin::StartScript(standin::Script().Type(122, "2").Key("tab").Click(1));
  EXPECT_EQ(RunCommandLine({"run", kModule, "Focus_Aid", "--camera", "0:3.2,24,1,4", "--fields"}, out, err), 0)
      << err.str();
  EXPECT_EQ(standin::FinishScript(), "");
  // With focus typed as 2, the near limit becomes 1.1862 and the far 6.3717; the rows labelled by
  // the static 102 follow the numeric fields.
  EXPECT_EQ(out.str(),
            "result: 0\n"
            "dialog: Focus Aid\n"
            "field 120  0.0500\n"
            "field 121  1.1862\n"
            "field 122  2.0000\n"
            "field 123  6.3717\n"
            "field 124  4.0000\n"
            "field 125  3.2000\n"
            "field 102 Circle of Confusion (mm)\n"
            "field 102 Near\n"
            "field 102 Focal Distance\n"
            "field 102 Far\n"
            "field 102 F-Stop\n"
            "field 102 Zoom\n"
            "field 150 Equivalent lens:  24 mm        \n");
}

}  // namespace
}  // namespace lwhost
