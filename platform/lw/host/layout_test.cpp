// The layout services and the frame-buffer driving of the stand-in host.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "lwhost.h"

namespace lwhost {
namespace {

// Looks the record up twice in one host to show that DisplayInfo makes the window only while
// mainWindow is still null and reuses it after that. It then checks that the window does not
// outlive its host and that a later host gets a window of its own.
TEST(LayoutServices, DisplayRecordNamesOneMainWindowForTheHostsLife) {
  HWND window = nullptr;
  {
    Host host;
    // Lookup is static and serves whichever Host object is alive, so no host is passed.
    auto* display = static_cast<DisplayInfoRecord*>(Host::Lookup("Host Display Info", 0));
    ASSERT_NE(display, nullptr);
    window = static_cast<HWND>(display->mainWindow);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(static_cast<DisplayInfoRecord*>(Host::Lookup("Host Display Info", 0))->mainWindow, window);
  }
  // Once the host is destroyed, its window is expected to be gone as well.
  EXPECT_FALSE(IsWindow(window));
  Host next;
  // A new host starts with a null mainWindow, so DisplayInfo creates another window even though
  // the window class stays registered from the first host.
  EXPECT_TRUE(IsWindow(static_cast<HWND>(DisplayInfo(next)->mainWindow)));
}

TEST(LayoutServices, TheSceneHasOneCameraUnlessTheScriptRemovesIt) {
  Script script;
  Host host(script);
  auto* items = static_cast<ItemInfoTable*>(Host::Lookup("LW Item Info", 0));
  ASSERT_NE(items, nullptr);
  // FirstItemOfType gives the camera only for CameraItem with no parent while the script's
  // noCamera is false. Any other type or any parent gives null.
  EXPECT_EQ(items->FirstItemOfType(CameraItem, nullptr), FirstCamera());
  EXPECT_EQ(items->FirstItemOfType(1, nullptr), nullptr);
  EXPECT_EQ(items->FirstItemOfType(CameraItem, FirstCamera()), nullptr);
  // The script is read at each call, so changing it on the live host takes effect at once.
  host.script.noCamera = true;
  EXPECT_EQ(items->FirstItemOfType(CameraItem, nullptr), nullptr);
}

// CameraAt takes the last key whose time is at or before t, and the first key for earlier times.
// At 1.4 the later key (time 1.5) does not qualify, so zoom stays 2.0. At 1.5 the later key takes
// over.
TEST(LayoutServices, CameraValuesFollowTheKeysInTime) {
  Script script;
  CameraKey start, later;
  start.zoom = 2.0;
  // The start key keeps time 0 and every other default except its zoom.
  later.time = 1.5;
  later.zoom = 5.0;
  later.lensLength = 35.0;
  later.focusDistance = 7.0;
  later.focalRatio = 11.0;
  script.cameraKeys = {start, later};
  Host host(script);
  auto* camera = static_cast<CameraInfoTable*>(Host::Lookup("LW Camera Info", 0));
  ASSERT_NE(camera, nullptr);
  ItemId id = FirstCamera();
  EXPECT_EQ(camera->GetZoom(id, 0.0), 2.0);
  EXPECT_EQ(camera->GetZoom(id, 1.4), 2.0);
  EXPECT_EQ(camera->GetZoom(id, 1.5), 5.0);
  EXPECT_EQ(camera->GetLensLength(id, 2.0), 35.0);
  EXPECT_EQ(camera->GetFocusDistance(id, 2.0), 7.0);
  EXPECT_EQ(camera->GetFocalRatio(id, 2.0), 11.0);
  // Each of the six getter calls above is logged in order, so entry 2 is the GetZoom at time 1.5.
  EXPECT_EQ(host.cameraCalls.size(), 6u);
  EXPECT_EQ(host.cameraCalls[2].function, "GetZoom");
  EXPECT_EQ(host.cameraCalls[2].time, 1.5);
  EXPECT_TRUE(host.problems.empty());
  // A null id is not FirstCamera, so CameraCalled flags one problem but still returns the key's
  // value.
  camera->GetZoom(nullptr, 0.0);
  EXPECT_EQ(host.problems.size(), 1u);
}

TEST(LayoutServices, DefaultCameraAndSceneAreTheLayoutProgramsOwn) {
  Host host;
  auto* camera = static_cast<CameraInfoTable*>(Host::Lookup("LW Camera Info", 0));
  // With no keys, CameraAt falls back to a default-constructed CameraKey (zoom 3.2, lens 24 mm).
  EXPECT_EQ(camera->GetZoom(FirstCamera(), 0.0), 3.2);
  EXPECT_EQ(camera->GetLensLength(FirstCamera(), 0.0), 24.0);
  auto* scene = static_cast<SceneInfoRecord*>(Host::Lookup("LW Scene Info", 0));
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->firstFrame, 1);
  EXPECT_EQ(scene->lastFrame, 60);
  EXPECT_EQ(scene->frameRate, 30.0);
  Script script;
  script.missingServices = {"LW Scene Info"};
  // Replacing the script on the live host is enough: a service named in missingServices then looks
  // up as null.
  host.script = script;
  EXPECT_EQ(Host::Lookup("LW Scene Info", 0), nullptr);
}

// A handler that logs every slot the host calls.
std::vector<std::string> frameLog;
// Its address is the instance Spawn returns, so Open can check that ShowFrame hands the same
// instance back.
int handlerInstance = 0;
// When set, Open returns a message, which ShowFrame records as openError instead of drawing.
bool refuseFrame = false;

FrameInstance Spawn(void*) {
  frameLog.push_back("spawn");
  return &handlerInstance;
}
void Destroy(FrameInstance) { frameLog.push_back("destroy"); }
// Copy, Load and Save only fill their slots; ShowFrame neither checks nor calls them.
int Copy(FrameInstance, FrameInstance) { return 0; }
int Load(FrameInstance, void*) { return 0; }
int Save(FrameInstance, void*) { return 0; }
const char* Open(FrameInstance instance, int width, int height) {
  EXPECT_EQ(instance, &handlerInstance);
  frameLog.push_back("open " + std::to_string(width) + "x" + std::to_string(height));
  return refuseFrame ? "no room" : nullptr;
}
void Close(FrameInstance) { frameLog.push_back("close"); }
int Begin(FrameInstance) {
  frameLog.push_back("begin");
  return 0;
}
int Write(FrameInstance, const unsigned char* red, const unsigned char* green, const unsigned char* blue) {
  // Only the first byte of each channel row is logged, which is the whole row for a one-pixel-wide
  // image.
  frameLog.push_back("row " + std::to_string(red[0]) + "," + std::to_string(green[0]) + "," + std::to_string(blue[0]));
  return 0;
}
int Pause(FrameInstance) {
  frameLog.push_back("pause");
  // A distinct value that ShowFrame must pass back unchanged as pauseResult.
  return 7;
}

TEST(FrameBuffer, HostShowsAFrameThroughTheHandlersSlots) {
  Host host;
  host.frameBuffer = {&Spawn, &Destroy, &Copy, &Load, &Save, &Open, &Close, &Begin, &Write, &Pause};
  Image image;
  image.width = 1;
  image.height = 2;
  // SplitRow turns row 0's triple {1, 2, 3} into red, green and blue rows of one byte each.
  image.rows = {{1, 2, 3}, {4, 5, 6}};
  frameLog.clear();
  refuseFrame = false;
  FrameOutcome outcome = ShowFrame(host, image);
  EXPECT_EQ(outcome.pauseResult, 7);
  EXPECT_EQ(outcome.openError, "");
  EXPECT_EQ(frameLog, (std::vector<std::string>{"spawn", "open 1x2", "begin", "row 1,2,3", "row 4,5,6", "pause",
                                                "close", "destroy"}));
  frameLog.clear();
  refuseFrame = true;
  // After a refusal, ShowFrame skips begin, rows, pause and close but still destroys the instance.
  outcome = ShowFrame(host, image);
  EXPECT_EQ(outcome.openError, "no room");
  EXPECT_EQ(frameLog, (std::vector<std::string>{"spawn", "open 1x2", "destroy"}));
  // Emptying any of the seven slots ShowFrame uses makes it throw before it spawns anything.
  host.frameBuffer.PauseDisplay = nullptr;
  EXPECT_THROW(ShowFrame(host, image), HostError);
}

}  // namespace
}  // namespace lwhost
