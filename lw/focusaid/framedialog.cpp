// The frame-number dialog of "Grab...": a frame of the scene chosen by
// number or slider, shown as a time code too.
#include <cstdio>

#include "focusaid.h"
#include "resource.h"

namespace {

// The scene's range as the host gave it at the last Grab.
int firstFrame = 0;
int lastFrame = 0;
double frameRate = 0;
int frameCount = 0;
// Kept while the module stays loaded, so that the last choice is offered again.
int currentFrame = 0;

int ClampToScene(int frame) {
  if (frame < firstFrame) frame = firstFrame;
  if (frame > lastFrame) frame = lastFrame;
  return frame;
}

HWND FrameSlider(HWND dialog) { return GetDlgItem(dialog, IDC_FRAME_SLIDER); }

void ShowFrameTimecode(HWND dialog) {
  int seconds = TruncateToInt(currentFrame / frameRate);
  int frames = TruncateToInt(currentFrame - seconds * frameRate);
  char text[64];
  std::snprintf(text, sizeof text, "%d:%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60, frames);
  SetDlgItemTextA(dialog, IDC_FRAME_TIMECODE, text);
  SetDlgItemInt(dialog, IDC_FRAME_EDIT, static_cast<UINT>(currentFrame), FALSE);
}

void InitFrameDialog(HWND dialog) {
  currentFrame = ClampToScene(currentFrame);
  SetScrollRange(FrameSlider(dialog), SB_CTL, firstFrame, lastFrame, TRUE);
  SetScrollPos(FrameSlider(dialog), SB_CTL, currentFrame, TRUE);
  ShowFrameTimecode(dialog);
}

// Scenes of fewer than 12 frames page by 0.
void OnFrameScroll(HWND dialog, int code, int thumb) {
  int position = GetScrollPos(FrameSlider(dialog), SB_CTL);
  switch (code) {
    case SB_LINEUP:
      --position;
      break;
    case SB_LINEDOWN:
      ++position;
      break;
    case SB_PAGEUP:
      position -= frameCount / 12;
      break;
    case SB_PAGEDOWN:
      position += frameCount / 12;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      position = thumb;
      break;
    case SB_TOP:
      position = firstFrame;
      break;
    case SB_BOTTOM:
      position = lastFrame;
      break;
  }
  SetScrollPos(FrameSlider(dialog), SB_CTL, position, TRUE);
  currentFrame = GetScrollPos(FrameSlider(dialog), SB_CTL);
  ShowFrameTimecode(dialog);
}

// Text that is not an unsigned number reads as 0, which the clamp makes the first frame.
void OnFrameEdited(HWND dialog) {
  currentFrame = ClampToScene(static_cast<int>(GetDlgItemInt(dialog, IDC_FRAME_EDIT, nullptr, FALSE)));
  ShowFrameTimecode(dialog);
  SetScrollPos(FrameSlider(dialog), SB_CTL, currentFrame, TRUE);
}

}  // namespace

int ReadSceneRange() {
  const SceneInfoRecord* scene = focusHost.scene;
  if (!scene) return 0;
  firstFrame = scene->firstFrame;
  lastFrame = scene->lastFrame;
  frameRate = scene->frameRate;
  frameCount = lastFrame - firstFrame + 1;
  return 1;
}

double RunFrameDialog(HWND parent) {
  if (!ReadSceneRange()) return -1;
  if (!DialogBoxParamA(focusHost.instance, "framenum", parent, FrameDialogProc, 0)) return -1;
  return currentFrame / frameRate;
}

INT_PTR CALLBACK FrameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      InitFrameDialog(dialog);
      CenterOverHost(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK)
        EndDialog(dialog, 1);
      else if (LOWORD(wParam) == IDCANCEL)
        EndDialog(dialog, 0);
      else if (LOWORD(wParam) == IDC_FRAME_EDIT && HIWORD(wParam) == EN_KILLFOCUS)
        OnFrameEdited(dialog);
      return TRUE;
    case WM_HSCROLL:
      OnFrameScroll(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
  }
  return DialogColours(message, wParam, false);
}
