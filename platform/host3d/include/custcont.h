// The host's custom controls for module dialogs and rollups: the spinner
// with its edit field, the custom button, the status field and the colour
// swatch. Dialog templates name them by their window classes; a module
// reaches a control through an interface it gets on WM_INITDIALOG and
// releases, exactly once, before the dialog goes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host3dexport.h"

// Registers the window classes below for the module's dialogs (the first
// call registers them; later ones only count). Every call is counted so that
// a module's entry routine can be checked.
HOST3D_API void InitCustomControls(HINSTANCE module);
HOST3D_API int InitCustomControlsCount(HINSTANCE module);  // calls with this handle
HOST3D_API int InitCustomControlsTotal();                  // calls with any handle

#define SPINNERWINDOWCLASS "SpinnerControl"
#define CUSTEDITWINDOWCLASS "CustEdit"
#define CUSTBUTTONWINDOWCLASS "CustButton"
#define CUSTSTATUSWINDOWCLASS "CustStatus"
#define COLORSWATCHWINDOWCLASS "ColorSwatch"

// Sent by a spinner to its parent when its value changes: wParam's low word
// is the spinner's control id, its high word TRUE while the user drags;
// lParam is an ISpinnerControl* valid while the spinner exists (the parent
// does not release it).
const UINT SpinnerChangedMsg = 0x658;

// How a spinner's edit field shows and reads its value.
enum EditSpinnerType {
  IntEdit = 0,
  FloatEdit = 1,
  WorldUnitsEdit = 2,  // a float in the scene's units
  // As IntEdit and FloatEdit, but the value never goes below 0, whatever
  // the range says.
  PositiveIntEdit = 3,
  PositiveFloatEdit = 4,
};

inline bool IsIntEditType(int type) { return type == IntEdit || type == PositiveIntEdit; }
inline bool IsPositiveEditType(int type) { return type == PositiveIntEdit || type == PositiveFloatEdit; }

class ISpinnerControl {
 public:
  virtual float FloatValue() = 0;
  virtual int IntValue() = 0;
  // notify: send SpinnerChangedMsg to the parent when the value changes.
  virtual void SetFloatValue(float value, int notify) = 0;
  virtual void SetIntValue(int value, int notify) = 0;
  // The range user input is clamped to; limitCurrent also clamps the
  // current value, otherwise a value outside stays as it is until changed.
  virtual void SetFloatRange(float minimum, float maximum, int limitCurrent = TRUE) = 0;
  virtual void SetIntRange(int minimum, int maximum, int limitCurrent = TRUE) = 0;
  // The change of one click on an arrow, and per pixel of a drag.
  virtual void SetDragScale(float scale) = 0;
  // Binds the edit field (a "CustEdit") that shows the value and takes
  // typed values, committed on Enter or when it loses the focus.
  virtual void AttachEdit(HWND edit, int type = FloatEdit) = 0;

 protected:
  ~ISpinnerControl() = default;
};

// Button kinds for ICustButton::SetButtonKind.
const int CustButtonPush = 0;
// Stays pressed until pressed again or SetPressed(0): the pick buttons.
const int CustButtonCheck = 1;

class ICustButton {
 public:
  virtual void SetButtonKind(int kind) = 0;
  // The colour (0x00BBGGRR) the button shows while pressed.
  virtual void SetHighlight(COLORREF color) = 0;
  virtual void SetPressed(BOOL pressed) = 0;
  virtual BOOL IsPressed() = 0;
  virtual void SetLabel(const char* text) = 0;

 protected:
  ~ICustButton() = default;
};

// Text placement in a status field (ICustStatus::SetTextStyle).
const int StatusTextLeft = 0;
const int StatusTextCentered = 1;
const int StatusTextRight = 2;

class ICustStatus {
 public:
  virtual void SetTextStyle(int style) = 0;
  virtual void ShowText(const char* text) = 0;

 protected:
  ~ICustStatus() = default;
};

class IColorSwatch {
 public:
  virtual COLORREF CurrentColor() = 0;
  virtual void SetColor(COLORREF color, int notify = FALSE) = 0;

 protected:
  ~IColorSwatch() = default;
};

// Sent by a swatch to its parent when the user picks a colour: wParam's low
// word is the swatch's control id, lParam the new COLORREF.
const UINT ColorChangedMsg = 0x659;

// The interface of a control window of the right class, or null. A status
// field also answers GetICustButton, whose SetLabel shows its text.
HOST3D_API ISpinnerControl* GetISpinner(HWND control);
HOST3D_API ICustButton* GetICustButton(HWND control);
HOST3D_API ICustStatus* GetICustStatus(HWND control);
// Also sets the swatch's colour and the title of its colour picker.
HOST3D_API IColorSwatch* GetIColorSwatch(HWND control, COLORREF color, const char* title);
HOST3D_API void ReleaseISpinner(ISpinnerControl* spinner);
HOST3D_API void ReleaseICustButton(ICustButton* button);
HOST3D_API void ReleaseICustStatus(ICustStatus* status);
HOST3D_API void ReleaseIColorSwatch(IColorSwatch* swatch);

// One call for a spinner of a dialog: GetISpinner, AttachEdit, the range
// (leaving the value as it is), the drag scale (1 for an int spinner) and
// the value without notification; null when spinnerId is no spinner. The
// spinner is released with ReleaseISpinner.
HOST3D_API ISpinnerControl* SetupFloatSpinner(HWND dialog, int spinnerId, int editId, float minimum, float maximum,
                                              float value, float scale);
HOST3D_API ISpinnerControl* SetupIntSpinner(HWND dialog, int spinnerId, int editId, int minimum, int maximum,
                                            int value);

// Centres window over parent, or over the desktop when parent is null.
HOST3D_API void CenterWindow(HWND window, HWND parent);

// Every Get and Release of a control interface since the last clear, in
// order, so that tests can check each control is released exactly once.
struct ControlInterfaceUse {
  std::string interfaceName;  // "ISpinnerControl", "ICustButton", ...
  int controlId;
  bool release;
  bool valid;  // false for a release of an interface not held (twice, or never got)
};
HOST3D_API std::vector<ControlInterfaceUse> ControlInterfaceJournal();
HOST3D_API void ClearControlInterfaceJournal();
// Interfaces got and not yet released.
HOST3D_API int HeldControlInterfaces();
