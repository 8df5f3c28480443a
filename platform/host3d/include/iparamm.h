// Parameter maps: a rollup made from a module's dialog template whose
// controls are bound, by a table of ParamUIDesc records, to the values of an
// IParamArray (a parameter block, or an object's own value array). A user's
// edit goes to the value source at the host's current time; RefreshControls
// shows the source's values again.
#pragma once

#include <windows.h>

#include "custcont.h"
#include "iparamb.h"
#include "paramdim.h"

class IObjParam;
class IParamMap;

enum ParamControlType {
  SpinnerControlType = 0,
  PointSpinnerControlType = 1,
  CheckBoxControl = 2,
  RadioGroupControl = 3
};

// One binding of a value index to controls of the rollup's template.
class HOST3D_API ParamUIDesc {
 public:
  // A spinner: an edit control with its spinner. scale -1 lets the host
  // choose the step from the range.
  ParamUIDesc(int index, EditSpinnerType spinType, int editId, int spinId, float low, float high, float scale,
              ParamDimension* dim = defaultDim);
  // A point: three spinners, x, y and z.
  ParamUIDesc(int index, EditSpinnerType spinType, int xEditId, int xSpinId, int yEditId, int ySpinId, int zEditId,
              int zSpinId, float low, float high, float scale, ParamDimension* dim = defaultDim);
  // A check box (type CheckBoxControl).
  ParamUIDesc(int index, ParamControlType type, int controlId);
  // A radio group (type RadioGroupControl): button ids[k] stands for
  // values[k], or for k without values.
  ParamUIDesc(int index, ParamControlType type, const int* ids, int count, const int* values = nullptr);

  int index;
  ParamControlType type;
  EditSpinnerType spinType = FloatEdit;
  int ids[6] = {0, 0, 0, 0, 0, 0};  // edit/spinner pairs, or the check box
  float low = 0.0f, high = 0.0f, scale = -1.0f;
  ParamDimension* dim = defaultDim;
  const int* buttonIds = nullptr;
  int buttonCount = 0;
  const int* buttonValues = nullptr;
};

// A module's own handling of the rollup's messages, called before the map's.
class ParamMapDialogHandler {
 public:
  // TRUE when the message was fully handled.
  virtual BOOL HandleMessage(SceneTime t, IParamMap* map, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  virtual void DeleteThis() = 0;

 protected:
  ~ParamMapDialogHandler() = default;
};

class HOST3D_API IParamMap {
 public:
  virtual ~IParamMap();
  virtual void SetValueSource(IParamArray* source) = 0;
  virtual void RefreshControls() = 0;
  // The map owns the handler and frees the one it replaces.
  virtual void SetDialogHandler(ParamMapDialogHandler* handler) = 0;
  virtual HWND DialogWindow() = 0;
};

// The rollup is added to ip's command panel; null when the template cannot be
// made into a dialog.
HOST3D_API IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamArray* source, IObjParam* ip,
                                       HINSTANCE instance, LPCSTR templateName, LPCSTR title, DWORD flags);
HOST3D_API void DestroyCPParamMap(IParamMap* map);
