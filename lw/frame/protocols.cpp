// The activate, panel and mesh edit protocols the modeling commands share.
#include <cstdlib>
#include <cstring>

#include "lwframe.h"

bool LookUpModelerServices(GlobalLookup lookup, bool withFileRequest, ModelerServices* services) {
  services->messages = static_cast<MessageTable*>(lookup("Info Messages", 0));
  services->stateQuery = lookup("LWM: State Query", 0);
  services->panels = static_cast<PanelTable*>(lookup("LWM: Dynamic Request", 0));
  services->monitor = lookup("LWM: Dynamic Monitor", 0);
  if (withFileRequest) services->fileRequest = reinterpret_cast<RequestFileName>(lookup("File Request", 0));
  bool complete = services->messages && services->stateQuery && services->panels && services->monitor &&
                  (!withFileRequest || services->fileRequest);
  if (!complete) ReportError(services->messages, "Bad global!");
  return complete;
}

void ReportError(const MessageTable* messages, const char* line1, const char* line2) {
  if (messages) messages->ShowError(line1, line2);
}

namespace {

// A value in the layout of the control's kind; a choice is passed as an integer.
void FillValue(const ParamControl& control, ControlValue* value) {
  switch (control.spec.kind) {
    case TextField:
      value->kind = TextField;
      value->text = static_cast<ParamText*>(control.value)->buffer;
      value->textLength = static_cast<int>(std::strlen(value->text));
      break;
    case NumberField:
      value->kind = NumberField;
      value->numberValue = *static_cast<double*>(control.value);
      break;
    default:
      value->kind = IntegerField;
      value->intValue = *static_cast<int*>(control.value);
      break;
  }
}

// The text arrives in the buffer itself; the other kinds are copied out of
// the position their kind gives.
void TakeValue(const ParamControl& control, const ControlValue& value) {
  if (control.spec.kind == NumberField)
    *static_cast<double*>(control.value) = value.numberValue;
  else if (control.spec.kind != TextField)
    *static_cast<int*>(control.value) = value.intValue;
}

// A text is read back with the whole buffer on offer (less its terminating
// zero), not the length of the text that was shown: the host writes no more
// than the length it is given, so an answer longer than the old text would
// otherwise lose its end (a tween count of 12 typed over 5 would come back 1).
void FillTextBuffer(const ParamControl& control, ControlValue* value) {
  const ParamText& text = *static_cast<ParamText*>(control.value);
  value->kind = TextField;
  value->text = text.buffer;
  value->textLength = text.capacity - 1;
}

}  // namespace

ParamPanel BuildParamPanel(const ModelerServices& services, const char* title, const ParamControl* controls,
                           int* indices, int count) {
  const PanelTable* panels = services.panels;
  ParamPanel panel = panels->CreatePanel(title);
  if (!panel) {
    ReportError(services.messages, "Unable to make param dialog!");
    return nullptr;
  }
  for (int i = 0; i < count; ++i) {
    indices[i] = panels->AddControl(panel, controls[i].label, &controls[i].spec);
    if (indices[i] < 0) {
      panels->DestroyPanel(panel);
      ReportError(services.messages, "Unable to add control!");
      return nullptr;
    }
  }
  for (int i = 0; i < count; ++i) {
    ControlValue value{};
    FillValue(controls[i], &value);
    panels->SetControlValue(panel, indices[i], &value);
  }
  return panel;
}

// One record serves every read: the host writes each value in the layout of
// its control's kind, so only a text control needs its buffer given again.
bool PostParamPanel(const ModelerServices& services, ParamPanel panel, const ParamControl* controls, const int* indices,
                    int count) {
  const PanelTable* panels = services.panels;
  if (!panels->PostPanel(panel)) return false;
  ControlValue value{};
  for (int i = 0; i < count; ++i) {
    if (controls[i].spec.kind == TextField) FillTextBuffer(controls[i], &value);
    panels->GetControlValue(panel, indices[i], &value);
    TakeValue(controls[i], value);
  }
  return true;
}

MeshEditRecord* StartCommandMeshEdit(void* local, int mode) {
  return static_cast<CommandSequenceLocal*>(local)->StartMeshEdit(0, 0, mode);
}

MeshEditRecord* StartDataMeshEdit(void* local, int mode) {
  return reinterpret_cast<MeshDataEditLocal>(local)(0, 0, mode);
}

void EndMeshEdit(MeshEditRecord* edit) { edit->EndMeshEdit(edit->editState, 0, 0); }

bool ArrayBytes(int count, std::size_t elementSize, std::size_t* bytes) {
  return count >= 0 && !__builtin_mul_overflow(static_cast<std::size_t>(count), elementSize, bytes);
}

PointIdArray::~PointIdArray() { std::free(ids_); }

bool PointIdArray::Allocate(int count) {
  std::size_t bytes = 0;
  if (!ArrayBytes(count, sizeof(PointId), &bytes)) return false;
  std::free(ids_);
  // A zero count still gets a block, so that success is never mistaken for failure.
  ids_ = static_cast<PointId*>(std::malloc(bytes ? bytes : 1));
  return ids_ != nullptr;
}
