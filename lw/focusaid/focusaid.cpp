// The "Focus_Aid" layout command: reads the scene's first camera and shows
// the depth-of-field calculator over the host window.
#include "focusaid.h"

#include <climits>
#include <cmath>

#include "lwframe.h"
#include "optics.h"

// Shared with the dialog procedures; each activate resets it and fills it anew.
FocusHost focusHost;

// The camera and scene records are looked up only when item info exists and the scene has a
// camera; otherwise they stay null and GrabCamera does nothing.
void FetchHostServices(GlobalLookup lookup) {
  const auto* items = static_cast<const ItemInfoTable*>(lookup("LW Item Info", 0));
  if (!items) return;
  focusHost.cameraItem = items->FirstItemOfType(CameraItem, nullptr);
  if (!focusHost.cameraItem) return;
  focusHost.camera = static_cast<const CameraInfoTable*>(lookup("LW Camera Info", 0));
  focusHost.scene = static_cast<const SceneInfoRecord*>(lookup("LW Scene Info", 0));
}

void GrabCamera(double time) {
  if (!focusHost.camera || !focusHost.cameraItem) return;
  const CameraInfoTable& camera = *focusHost.camera;
  FocusSettings& settings = focusSettings;
  settings.focusDistance = camera.GetFocusDistance(focusHost.cameraItem, time);
  settings.fStop = camera.GetFocalRatio(focusHost.cameraItem, time);
  settings.zoom = camera.GetZoom(focusHost.cameraItem, time);
  // The lens length is scaled down by 1000 before MatchFilmFormat pairs it with the zoom to pick
  // the film format index.
  settings.focalLength = camera.GetLensLength(focusHost.cameraItem, time) / 1000;
  settings.filmIndex = MatchFilmFormat(settings.focalLength, settings.zoom);
}

void CenterOverHost(HWND window) {
  RECT own, reference;
  GetWindowRect(window, &own);
  // Without the display record, the window is centred over the desktop instead.
  HWND over = focusHost.display ? static_cast<HWND>(focusHost.display->mainWindow) : GetDesktopWindow();
  GetWindowRect(over, &reference);
  int width = own.right - own.left;
  int height = own.bottom - own.top;
  // For a host spanning x 0 to 1000 and a dialog 200 wide, the left edge goes to (0 + 1000 − 200)
  // / 2 = 400; the size is kept.
  SetWindowPos(window, HWND_TOP, (reference.left + reference.right - width) / 2,
               (reference.top + reference.bottom - height) / 2, width, height, 0);
}

INT_PTR DialogColours(UINT message, WPARAM wParam, bool greyButtons) {
  // Scroll bars get the grey brush whatever greyButtons says.
  if (message == WM_CTLCOLORSCROLLBAR) return reinterpret_cast<INT_PTR>(GetStockObject(GRAY_BRUSH));
  if (message != WM_CTLCOLORDLG && message != WM_CTLCOLORSTATIC && !(greyButtons && message == WM_CTLCOLORBTN))
    return FALSE;
  HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(0xC0, 0xC0, 0xC0));
  return reinterpret_cast<INT_PTR>(GetStockObject(LTGRAY_BRUSH));
}

int TruncateToInt(double value) {
  // NaN fails every comparison and so lands here along with any magnitude of 2^31 or more: 3e9
  // gives INT_MIN, while -2.7 gives -2.
  if (!(std::fabs(value) < 2147483648.0)) return INT_MIN;
  return static_cast<int>(value);
}

namespace {

int ActivateFocusCalculator(int version, GlobalLookup lookup, void*) {
  // The version is checked before any lookup, so a refused activate touches no host service.
  if (version != 1) return ActivateWrongVersion;
  // Resetting drops the records of an earlier activate, which a failed lookup would otherwise
  // leave in place.
  focusHost = FocusHost();
  focusHost.display = static_cast<const DisplayInfoRecord*>(lookup("Host Display Info", 0));
  FetchHostServices(lookup);
  GrabCamera(0.0);
  // The handle is found by file name, so under any other name no handle is found; the renamed-copy
  // test still expects ActivateDone.
  focusHost.instance = GetModuleHandleA("focusaid.p");
  HWND owner = focusHost.display ? static_cast<HWND>(focusHost.display->mainWindow) : nullptr;
  // The window above the host's in the z-order stays out of reach while the
  // calculator is open.
  HWND previous = owner ? GetWindow(owner, GW_HWNDPREV) : nullptr;
  if (previous) EnableWindow(previous, FALSE);
  // DialogBoxParamA blocks until the calculator closes, so the window above the host is enabled
  // again only after that.
  DialogBoxParamA(focusHost.instance, "focusaid", owner, FocusDialogProc, 0);
  if (previous) EnableWindow(previous, TRUE);
  return ActivateDone;
}

}  // namespace

// The table ends with an all-null entry.
const ServerEntry moduleServers[] = {
    {"LayoutGeneric", "Focus_Aid", &ActivateFocusCalculator},
    {nullptr, nullptr, nullptr},
};
