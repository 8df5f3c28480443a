// The layout program's services: its main window, the scene's items, the
// first camera and the scene's frame range, and the frame-buffer handlers
// that show rendered frames.
#include <windows.h>

#include <string>
#include <vector>

#include "lwhost.h"

namespace lwhost {

namespace {

const char kMainWindowClass[] = "LW Layout";

// The host's main window stands where a user's layout window would: not at
// the desktop's centre, so that dialogs centred over it can be told apart.
const RECT kMainWindowRect = {100, 60, 900, 660};

// The one camera of the stand-in's scenes; its id is this object's address.
const int sceneCamera = 0;

HWND CreateMainWindow() {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.lpszClassName = kMainWindowClass;
  RegisterClassA(&windowClass);  // refused after the first host: the class stays registered
  return CreateWindowExA(0, kMainWindowClass, "LW Layout", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kMainWindowRect.left,
                         kMainWindowRect.top, kMainWindowRect.right - kMainWindowRect.left,
                         kMainWindowRect.bottom - kMainWindowRect.top, nullptr, nullptr, nullptr, nullptr);
}

ItemId FirstItemOfType(int itemType, ItemId parent) {
  Host& host = Host::Current();
  if (itemType != CameraItem || parent || host.script.noCamera) return nullptr;
  return FirstCamera();
}

// Records the call and gives the key in force, flagging an id that is no camera.
const CameraKey& CameraCalled(const char* function, ItemId camera, double time) {
  Host& host = Host::Current();
  host.cameraCalls.push_back({function, camera, time});
  if (camera != FirstCamera()) host.Flag(std::string(function) + " was called without a camera of the scene");
  return CameraAt(host, time);
}

double GetZoom(ItemId camera, double time) { return CameraCalled("GetZoom", camera, time).zoom; }
double GetLensLength(ItemId camera, double time) { return CameraCalled("GetLensLength", camera, time).lensLength; }
double GetFocusDistance(ItemId camera, double time) {
  return CameraCalled("GetFocusDistance", camera, time).focusDistance;
}
double GetFocalRatio(ItemId camera, double time) { return CameraCalled("GetFocalRatio", camera, time).focalRatio; }

// The frame's rows split into the three channel rows WriteRow takes.
struct ChannelRows {
  std::vector<unsigned char> red, green, blue;
};

ChannelRows SplitRow(const Image& image, int y) {
  ChannelRows rows;
  for (int x = 0; x < image.width; ++x) {
    const unsigned char* pixel = &image.rows[y][3 * x];
    rows.red.push_back(pixel[0]);
    rows.green.push_back(pixel[1]);
    rows.blue.push_back(pixel[2]);
  }
  return rows;
}

}  // namespace

const ItemInfoTable itemInfoTable = {&FirstItemOfType};
const CameraInfoTable cameraInfoTable = {&GetZoom, &GetLensLength, &GetFocusDistance, &GetFocalRatio};

DisplayInfoRecord* DisplayInfo(Host& host) {
  if (!host.displayInfo.mainWindow) host.displayInfo.mainWindow = CreateMainWindow();
  return &host.displayInfo;
}

ItemId FirstCamera() { return const_cast<int*>(&sceneCamera); }

// Without keys the camera is the layout program's default one.
const CameraKey& CameraAt(const Host& host, double t) {
  static const CameraKey defaultCamera;
  const CameraKey* found = nullptr;
  for (const CameraKey& key : host.script.cameraKeys)
    if (!found || key.time <= t) found = &key;
  return found ? *found : defaultCamera;
}

FrameOutcome ShowFrame(Host& host, const Image& image) {
  const ViewerHandlerTable& table = host.frameBuffer;
  if (!table.SpawnInstance || !table.OpenFrame || !table.BeginFrame || !table.WriteRow || !table.PauseDisplay ||
      !table.CloseFrame || !table.DestroyInstance)
    throw HostError("the frame-buffer handler left a slot of its table empty");
  FrameOutcome outcome;
  FrameInstance instance = table.SpawnInstance(nullptr);
  if (const char* message = table.OpenFrame(instance, image.width, image.height)) {
    outcome.openError = message;
  } else {
    table.BeginFrame(instance);
    for (int y = 0; y < image.height; ++y) {
      ChannelRows rows = SplitRow(image, y);
      table.WriteRow(instance, rows.red.data(), rows.green.data(), rows.blue.data());
    }
    outcome.pauseResult = table.PauseDisplay(instance);
    table.CloseFrame(instance);
  }
  table.DestroyInstance(instance);
  return outcome;
}

}  // namespace lwhost
