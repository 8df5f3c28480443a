// Rollups bound to value sources: the controls show the source's values at
// the host's current time, and a user's edit is written back at that time.
#include <vector>

#include "interface.h"
#include "iparamm.h"

// Spinner binding: ids[0] is the edit box and ids[1] the spinner. SetUpSpinners and TakeSpinner
// rely on this even/odd pairing through ids[2*axis] and ids[2*axis+1].
ParamUIDesc::ParamUIDesc(int index, EditSpinnerType spinType, int editId, int spinId, float low, float high,
                         float scale, ParamDimension* dim)
    : index(index), type(SpinnerControlType), spinType(spinType), low(low), high(high), scale(scale), dim(dim) {
  ids[0] = editId;
  ids[1] = spinId;
}

// Point binding: three edit/spinner pairs in x, y, z order. For example, axis 2 uses ids[4] as its
// edit box and ids[5] as its spinner.
ParamUIDesc::ParamUIDesc(int index, EditSpinnerType spinType, int xEditId, int xSpinId, int yEditId, int ySpinId,
                         int zEditId, int zSpinId, float low, float high, float scale, ParamDimension* dim)
    : index(index),
      type(PointSpinnerControlType),
      spinType(spinType),
      ids{xEditId, xSpinId, yEditId, ySpinId, zEditId, zSpinId},
      low(low),
      high(high),
      scale(scale),
      dim(dim) {}

// Check box binding: this constructor sets only index, type and ids[0]. SpinnerCount returns 0 for
// this type, so no code reads the spinner ids or range.
ParamUIDesc::ParamUIDesc(int index, ParamControlType type, int controlId) : index(index), type(type) {
  ids[0] = controlId;
}

// Only the pointers to the button ids and values are stored, not the arrays, so both arrays must
// outlive the map. values may be null, in which case RadioValue uses each button's position
// instead.
ParamUIDesc::ParamUIDesc(int index, ParamControlType type, const int* buttonIds, int count, const int* values)
    : index(index), type(type), buttonIds(buttonIds), buttonCount(count), buttonValues(values) {}

IParamMap::~IParamMap() = default;

namespace {

// The step of a spinner whose table leaves it to the host (scale -1): one
// for whole numbers, a tenth for the others.
float DragScale(const ParamUIDesc& desc) {
  // A scale of zero or more is used as given. With a negative scale, an integer spinner steps by 1
  // and a float spinner by 0.1.
  if (desc.scale >= 0.0f) return desc.scale;
  return IsIntEditType(desc.spinType) ? 1.0f : 0.1f;
}

// Loops over axes use this count, so button bindings (count 0) never reach into the spinner id
// pairs.
int SpinnerCount(const ParamUIDesc& desc) {
  if (desc.type == SpinnerControlType) return 1;
  return desc.type == PointSpinnerControlType ? 3 : 0;
}

// Example: with values {5, 9}, button 1 stands for 9; with no values table, it stands for 1.
int RadioValue(const ParamUIDesc& desc, int k) { return desc.buttonValues ? desc.buttonValues[k] : k; }

class ParamMap : public IParamMap {
 public:
  // The descriptor table is copied into desc_, so the caller's array may change later. The button
  // arrays it points to are not copied.
  ParamMap(ParamUIDesc* desc, int count, IParamArray* source, IObjParam* ip)
      : desc_(desc, desc + count), source_(source), ip_(ip) {}
  // The map owns its dialog handler and disposes of it through DeleteThis.
  ~ParamMap() override {
    if (handler_) handler_->DeleteThis();
  }

  void SetValueSource(IParamArray* source) override {
    source_ = source;
    // The controls show the new source at once. Before WM_INITDIALOG, or after WM_DESTROY, this
    // does nothing because dialog_ is null.
    RefreshControls();
  }
  void RefreshControls() override;
  void SetDialogHandler(ParamMapDialogHandler* handler) override {
    // Passing the handler already held keeps it alive; passing a different one disposes of the old
    // one first.
    if (handler_ && handler_ != handler) handler_->DeleteThis();
    handler_ = handler;
  }
  HWND DialogWindow() override { return dialog_; }

  IObjParam* Ip() const { return ip_; }
  INT_PTR Message(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  // The spinners of the bindings: axis 0 of a spinner, x y z of a point.
  struct Spinner {
    // Index into desc_ of the binding this spinner belongs to.
    size_t desc;
    int axis;
    ISpinnerControl* control;
  };

  // With no interface, all reads and writes use time 0.
  SceneTime Now() const { return ip_ ? ip_->CurrentTime() : 0; }
  void SetUpSpinners();
  void ReleaseSpinners();
  ISpinnerControl* SpinnerOf(size_t desc, int axis) const;
  void ShowDesc(size_t i);
  void TakeSpinner(int spinnerId);
  void TakeButton(int controlId);
  void Invalidate();

  std::vector<ParamUIDesc> desc_;
  IParamArray* source_;
  IObjParam* ip_;
  HWND dialog_ = nullptr;
  ParamMapDialogHandler* handler_ = nullptr;
  std::vector<Spinner> spinners_;
};

// Runs on WM_INITDIALOG after dialog_ is set. Each spinner found in the template is linked to its
// edit box, given a range and drag step, and recorded. A spinner id missing from the template is
// skipped, so SpinnerOf returns null for that axis and its value is neither shown nor taken.
void ParamMap::SetUpSpinners() {
  for (size_t i = 0; i < desc_.size(); ++i) {
    const ParamUIDesc& desc = desc_[i];
    for (int axis = 0; axis < SpinnerCount(desc); ++axis) {
      ISpinnerControl* spinner = GetISpinner(GetDlgItem(dialog_, desc.ids[2 * axis + 1]));
      if (!spinner) continue;
      spinner->AttachEdit(GetDlgItem(dialog_, desc.ids[2 * axis]), desc.spinType);
      if (IsIntEditType(desc.spinType))
        spinner->SetIntRange(int(desc.low), int(desc.high), FALSE);
      else
        spinner->SetFloatRange(desc.low, desc.high, FALSE);
      spinner->SetDragScale(DragScale(desc));
      spinners_.push_back({i, axis, spinner});
    }
  }
}

void ParamMap::ReleaseSpinners() {
  // Releases the handles obtained in SetUpSpinners. Clearing the list makes SpinnerOf return null
  // until the next dialog is set up.
  for (Spinner& spinner : spinners_) ReleaseISpinner(spinner.control);
  spinners_.clear();
}

ISpinnerControl* ParamMap::SpinnerOf(size_t desc, int axis) const {
  for (const Spinner& spinner : spinners_)
    if (spinner.desc == desc && spinner.axis == axis) return spinner.control;
  return nullptr;
}

// Reads the source at the current time and sets the controls without notifying (FALSE). Float
// values pass through dim->Convert, so an angle stored as 1 radian shows as about 57.3.
// Whole-number spinners skip the dimension.
void ParamMap::ShowDesc(size_t i) {
  const ParamUIDesc& desc = desc_[i];
  Interval valid = AlwaysValid;
  int whole = 0;
  float value = 0.0f;
  Point3 point;
  switch (desc.type) {
    case SpinnerControlType:
      if (!SpinnerOf(i, 0)) return;
      if (IsIntEditType(desc.spinType)) {
        source_->ReadValue(desc.index, Now(), whole, valid);
        SpinnerOf(i, 0)->SetIntValue(whole, FALSE);
      } else {
        source_->ReadValue(desc.index, Now(), value, valid);
        SpinnerOf(i, 0)->SetFloatValue(desc.dim->Convert(value), FALSE);
      }
      return;
    case PointSpinnerControlType:
      // The point is read even when some axes have no spinner; only the spinners that exist are
      // filled.
      source_->ReadValue(desc.index, Now(), point, valid);
      for (int axis = 0; axis < 3; ++axis)
        if (ISpinnerControl* spinner = SpinnerOf(i, axis))
          spinner->SetFloatValue(desc.dim->Convert(point[axis]), FALSE);
      return;
    case CheckBoxControl:
      source_->ReadValue(desc.index, Now(), whole, valid);
      CheckDlgButton(dialog_, desc.ids[0], whole ? BST_CHECKED : BST_UNCHECKED);
      return;
    case RadioGroupControl:
      source_->ReadValue(desc.index, Now(), whole, valid);
      for (int k = 0; k < desc.buttonCount; ++k)
        CheckDlgButton(dialog_, desc.buttonIds[k], RadioValue(desc, k) == whole ? BST_CHECKED : BST_UNCHECKED);
      return;
  }
}

void ParamMap::RefreshControls() {
  // Needs both an open dialog and a source; otherwise nothing is shown.
  if (!dialog_ || !source_) return;
  for (size_t i = 0; i < desc_.size(); ++i) ShowDesc(i);
}

// After a user's edit the rollup is repainted when the host's loop goes
// idle, as the host's own maps do: the module's dialog handler, which sees
// every message before the map stores the edit, then sees the new value.
void ParamMap::Invalidate() {
  if (dialog_) InvalidateRect(dialog_, nullptr, FALSE);
}

// Receives the id of the spinner that changed and writes back the whole value of each binding that
// owns that id. For a point, all three axes are written together from their spinners. Values pass
// through dim->UnConvert, the inverse of ShowDesc's Convert. The loop does not stop at the first
// match, so two bindings that share a spinner id both receive the value.
void ParamMap::TakeSpinner(int spinnerId) {
  if (!source_) return;
  for (size_t i = 0; i < desc_.size(); ++i) {
    const ParamUIDesc& desc = desc_[i];
    int spinners = SpinnerCount(desc);
    bool mine = false;
    for (int axis = 0; axis < spinners; ++axis) mine = mine || desc.ids[2 * axis + 1] == spinnerId;
    if (!mine) continue;
    if (desc.type == PointSpinnerControlType) {
      Point3 point;
      for (int axis = 0; axis < 3; ++axis)
        if (ISpinnerControl* spinner = SpinnerOf(i, axis)) point[axis] = desc.dim->UnConvert(spinner->FloatValue());
      source_->PutValue(desc.index, Now(), point);
    } else if (ISpinnerControl* spinner = SpinnerOf(i, 0)) {
      if (IsIntEditType(desc.spinType))
        source_->PutValue(desc.index, Now(), spinner->IntValue());
      else
        source_->PutValue(desc.index, Now(), desc.dim->UnConvert(spinner->FloatValue()));
    }
    // Repaints after every binding that was written.
    Invalidate();
  }
}

// A check box stores 1 or 0 from its current checked state. A radio button stores its value, and
// ShowDesc then re-checks the group so that its sibling buttons are cleared.
void ParamMap::TakeButton(int controlId) {
  if (!source_) return;
  for (size_t i = 0; i < desc_.size(); ++i) {
    const ParamUIDesc& desc = desc_[i];
    if (desc.type == CheckBoxControl && desc.ids[0] == controlId) {
      source_->PutValue(desc.index, Now(), IsDlgButtonChecked(dialog_, controlId) == BST_CHECKED ? 1 : 0);
      Invalidate();
    }
    if (desc.type != RadioGroupControl) continue;
    for (int k = 0; k < desc.buttonCount; ++k)
      if (desc.buttonIds[k] == controlId) {
        source_->PutValue(desc.index, Now(), RadioValue(desc, k));
        ShowDesc(i);
        Invalidate();
      }
  }
}

INT_PTR ParamMap::Message(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The handler sees every message first. If it returns nonzero, the map skips the message
  // entirely, including WM_INITDIALOG, which would leave dialog_ unset and no spinners set up.
  if (handler_ && handler_->HandleMessage(Now(), this, dialog, msg, wParam, lParam)) return TRUE;
  switch (msg) {
    case WM_INITDIALOG:
      dialog_ = dialog;
      SetUpSpinners();
      RefreshControls();
      return TRUE;
    case SpinnerChangedMsg:
      TakeSpinner(LOWORD(wParam));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) TakeButton(LOWORD(wParam));
      // Returns FALSE so the dialog's default processing of the click still happens.
      return FALSE;
    case WM_DESTROY:
      ReleaseSpinners();
      // After this, DialogWindow returns null and RefreshControls does nothing.
      dialog_ = nullptr;
      return FALSE;
  }
  return FALSE;
}

INT_PTR CALLBACK ParamMapProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The map pointer arrives as WM_INITDIALOG's lParam, which CreateCPParamMap passes to AddRollup,
  // and is kept in DWLP_USER. Messages sent before WM_INITDIALOG find no pointer and return FALSE.
  if (msg == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  auto* map = reinterpret_cast<ParamMap*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return map ? map->Message(dialog, msg, wParam, lParam) : FALSE;
}

}  // namespace

IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamArray* source, IObjParam* ip, HINSTANCE instance,
                            LPCSTR templateName, LPCSTR title, DWORD flags) {
  // Returns null when there is no interface, or when AddRollup fails, in which case the map is
  // deleted here. On success the caller owns the map and frees it with DestroyCPParamMap.
  if (!ip) return nullptr;
  auto* map = new ParamMap(desc, count, source, ip);
  if (!ip->AddRollup(instance, templateName, ParamMapProc, title, reinterpret_cast<LPARAM>(map), flags)) {
    delete map;
    return nullptr;
  }
  return map;
}

void DestroyCPParamMap(IParamMap* map) {
  if (!map) return;
  auto* paramMap = static_cast<ParamMap*>(map);
  // Removes the rollup only while its dialog still exists and the map has an interface.
  if (paramMap->DialogWindow() && paramMap->Ip()) paramMap->Ip()->RemoveRollup(paramMap->DialogWindow());
  delete paramMap;
}
