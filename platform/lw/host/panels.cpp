// "LWM: Dynamic Request": parameter panels whose controls show the module's
// values and give back the user's, answered from the script.
#include <algorithm>
#include <cstring>
#include <string>

#include "lwhost.h"

namespace lwhost {

namespace {

// A panel handle is the address of the host's Panel; panels live as long as
// the host, so a stale handle is still recognised and flagged.
Panel* Usable(ParamPanel handle, const char* call) {
  Host& host = Host::Current();
  for (Panel& panel : host.panels) {
    if (&panel != handle) continue;
    if (panel.destroyed) {
      host.Flag(std::string(call) + " on the panel \"" + panel.title + "\" after DestroyPanel");
      return nullptr;
    }
    return &panel;
  }
  host.Flag(std::string(call) + " with a handle that is not a panel");
  return nullptr;
}

// How a host numbers a panel's controls is its own: this one counts them
// from 100, so a module that addresses them by their place (0, 1, ...)
// instead of the index AddControl gave sets and reads the wrong ones.
const int kFirstControlIndex = 100;

PanelControl* ControlOf(ParamPanel handle, int index, const char* call) {
  Panel* panel = Usable(handle, call);
  if (!panel) return nullptr;
  int place = index - kFirstControlIndex;
  if (place < 0 || place >= static_cast<int>(panel->controls.size())) {
    Host::Current().Flag(std::string(call) + " with control index " + std::to_string(index) + " of \"" + panel->title +
                         "\"");
    return nullptr;
  }
  return &panel->controls[place];
}

bool KnownKind(int kind) {
  return kind == TextField || kind == IntegerField || kind == NumberField || kind == ChoiceField;
}

// The kind word a value of this control carries: a choice is passed as an integer.
int ValueKind(int controlKind) { return controlKind == ChoiceField ? IntegerField : controlKind; }

ParamPanel CreatePanel(const char* title) {
  Host& host = Host::Current();
  if (!title) {
    host.Flag("CreatePanel without a title");
    return nullptr;
  }
  if (host.script.failCreatePanel) return nullptr;
  host.panels.push_back(Panel{title, {}, false, false});
  return &host.panels.back();
}

int AddControl(ParamPanel handle, const char* label, const ControlSpec* spec) {
  Host& host = Host::Current();
  Panel* panel = Usable(handle, "AddControl");
  if (!panel) return -1;
  if (!label || !spec || !KnownKind(spec->kind)) {
    host.Flag("AddControl with a null label or description, or an unknown kind");
    return -1;
  }
  if (++host.addControlCalls == host.script.failAddControl) return -1;
  PanelControl control;
  control.label = label;
  control.kind = spec->kind;
  if (spec->kind == ChoiceField) {
    for (const char* const* item = spec->items; item && *item; ++item) control.items.push_back(*item);
  } else {
    control.width = spec->width;
  }
  panel->controls.push_back(control);
  return kFirstControlIndex + static_cast<int>(panel->controls.size()) - 1;
}

void SetControlValue(ParamPanel handle, int index, const ControlValue* value) {
  PanelControl* control = ControlOf(handle, index, "SetControlValue");
  if (!control) return;
  if (!value || value->kind != ValueKind(control->kind)) {
    Host::Current().Flag("SetControlValue of \"" + control->label + "\" with a value of another kind");
    return;
  }
  ++control->timesSet;
  if (control->kind == TextField) {
    // The control shows the text up to its length or its terminating zero.
    const char* text = value->text ? value->text : "";
    control->text.assign(text, strnlen(text, value->textLength > 0 ? value->textLength : 0));
  } else if (control->kind == NumberField) {
    control->numberValue = value->numberValue;
  } else {
    control->intValue = value->intValue;
  }
}

// The value is written in the layout of the control's own kind, whatever
// kind word the record came with. Text goes into the module's buffer: the
// record's length counts the characters the buffer holds besides its
// terminating zero, so at most that many are written, then the zero.
void GetControlValue(ParamPanel handle, int index, ControlValue* value) {
  PanelControl* control = ControlOf(handle, index, "GetControlValue");
  if (!control) return;
  Host& host = Host::Current();
  if (!value) {
    host.Flag("GetControlValue of \"" + control->label + "\" without a record");
    return;
  }
  ++control->timesRead;
  value->kind = ValueKind(control->kind);
  if (control->kind == TextField) {
    if (!value->text || value->textLength < 0) {
      host.Flag("GetControlValue of \"" + control->label + "\" without a text buffer");
      return;
    }
    std::size_t length = std::min(control->text.size(), static_cast<std::size_t>(value->textLength));
    std::memcpy(value->text, control->text.data(), length);
    value->text[length] = '\0';
  } else if (control->kind == NumberField) {
    value->numberValue = control->numberValue;
  } else {
    value->intValue = control->intValue;
  }
}

// Types one answer into a control; false (and flagged) when it does not fit the kind.
bool Type(PanelControl& control, const std::string& answer) {
  Host& host = Host::Current();
  if (control.kind == TextField) {
    control.text = answer;
    return true;
  }
  if (control.kind == ChoiceField) {
    for (std::size_t i = 0; i < control.items.size(); ++i)
      if (control.items[i] == answer) {
        control.intValue = static_cast<int>(i);
        return true;
      }
    host.Flag("\"" + answer + "\" is not an item of \"" + control.label + "\"");
    return false;
  }
  bool isInteger = control.kind == IntegerField;
  if (isInteger ? ParseInt(answer, &control.intValue) : ParseDouble(answer, &control.numberValue)) return true;
  host.Flag("\"" + answer + "\" is not " + (isInteger ? "an integer" : "a number") + " for \"" + control.label + "\"");
  return false;
}

// Answers a posted panel from the script; without an answer the user
// confirms it as it stands. An answer that does not fit cancels the panel.
int PostPanel(ParamPanel handle) {
  Panel* panel = Usable(handle, "PostPanel");
  if (!panel) return 0;
  Host& host = Host::Current();
  PanelAnswer answer;
  if (!host.script.panels.empty()) {
    answer = host.script.panels.front();
    host.script.panels.pop_front();
  }
  if (answer.confirm && answer.values.size() > panel->controls.size()) {
    host.Flag("the panel \"" + panel->title + "\" has " + std::to_string(panel->controls.size()) + " controls; " +
              std::to_string(answer.values.size()) + " values were given");
    return 0;
  }
  if (answer.confirm)
    for (std::size_t i = 0; i < answer.values.size(); ++i)
      if (!Type(panel->controls[i], answer.values[i])) return 0;
  panel->confirmed = answer.confirm;
  return answer.confirm ? 1 : 0;
}

void DestroyPanel(ParamPanel handle) {
  if (Panel* panel = Usable(handle, "DestroyPanel")) panel->destroyed = true;
}

}  // namespace

const PanelTable panelTable = {&CreatePanel,     &AddControl,      UnusedSlotFunction(PanelSlot8),
                               &SetControlValue, &GetControlValue, &PostPanel,
                               &DestroyPanel};

}  // namespace lwhost
