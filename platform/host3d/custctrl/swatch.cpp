// The colour swatch ("ColorSwatch"): shows a colour; a click opens the
// host's colour picker and a picked colour is told to the parent.
#include <string>

#include "control.h"

namespace custctrl {

namespace {

// Clicks reach Clicked through ClickableControl. The colour starts as black and the title as
// empty.
class Swatch : public ClickableControl, public IColorSwatch {
 public:
  using ClickableControl::ClickableControl;
  COLORREF CurrentColor() override { return color_; }
  void SetColor(COLORREF color, int notify) override {
    color_ = color;
    // The message goes out before the repaint, with the control id in the low word of WPARAM and
    // the colour as LPARAM.
    if (notify) NotifyParent(ColorChangedMsg, MAKEWPARAM(ControlId(), 0), static_cast<LPARAM>(color));
    if (Window()) InvalidateRect(Window(), nullptr, TRUE);
  }
  // A null title is stored as an empty one.
  void SetTitle(const char* title) { title_ = title ? title : ""; }

 protected:
  void Clicked() override {
    COLORREF color = color_;
    // The picker works on a copy, so cancelling leaves color_ alone. A pick notifies the parent
    // even when the colour is unchanged.
    if (PickColor(GetParent(Window()), &color, title_)) SetColor(color, TRUE);
  }

 private:
  COLORREF color_ = RGB(0, 0, 0);
  std::string title_;
};

Swatch* SwatchOf(HWND window) { return dynamic_cast<Swatch*>(Control::Of(window)); }

}  // namespace

void RegisterSwatchClass() { RegisterControlClass(COLORSWATCHWINDOWCLASS, ControlWindowProc<Swatch>); }

}  // namespace custctrl

using custctrl::Control;
using custctrl::Swatch;

IColorSwatch* GetIColorSwatch(HWND control, COLORREF color, const char* title) {
  Swatch* swatch = custctrl::SwatchOf(control);
  if (!swatch) return nullptr;
  // Sets the colour silently and replaces the title on every call, then holds the interface until
  // ReleaseIColorSwatch.
  swatch->SetColor(color, FALSE);
  swatch->SetTitle(title);
  IColorSwatch* face = swatch;
  swatch->Hold("IColorSwatch", face);
  return face;
}

void ReleaseIColorSwatch(IColorSwatch* swatch) { Control::Release(swatch, "IColorSwatch"); }
