// What every LW module shares: the module record with its startup and
// shutdown, the service lookup of the activate protocol, the parameter panel
// protocol, mesh edits and the id array of points a command adds.
#pragma once

#include <lwrecords.h>

#include <cstddef>

// Each module defines its server table, ended by a record of three zeros;
// the frame's module record points at it.
extern const ServerEntry moduleServers[];

extern "C" int ModuleStartup(void);
extern "C" void ModuleShutdown(void);

// The services of a modeling command, looked up afresh on every activate.
struct ModelerServices {
  MessageTable* messages = nullptr;
  void* stateQuery = nullptr;
  PanelTable* panels = nullptr;
  void* monitor = nullptr;
  RequestFileName fileRequest = nullptr;
};

// Looks up "Info Messages", "LWM: State Query", "LWM: Dynamic Request",
// "LWM: Dynamic Monitor" and, when asked, "File Request", in this order.
// False when one is missing, after saying "Bad global!" if messages can be shown.
bool LookUpModelerServices(GlobalLookup lookup, bool withFileRequest, ModelerServices* services);

// ShowError when the host offers messages; line2 null for one line.
void ReportError(const MessageTable* messages, const char* line1, const char* line2 = nullptr);

// The static of a text control: a terminated text in a buffer of this many
// bytes. The panel shows the text and reads the user's answer back into the
// buffer, as much of it as the buffer holds.
struct ParamText {
  char* buffer;
  int capacity;
};

// A panel control and the module static it shows and, once confirmed, takes
// back: an int for IntegerField and ChoiceField, a double for NumberField, a
// ParamText for TextField.
struct ParamControl {
  const char* label;
  ControlSpec spec;
  void* value;
};

// Creates the panel, adds the controls and shows the statics' values; null
// (after the error is shown) when the panel or a control cannot be made.
// The host numbers the controls as it likes: indices[i] receives the index
// AddControl gave controls[i], by which it is addressed from then on.
ParamPanel BuildParamPanel(const ModelerServices& services, const char* title, const ParamControl* controls,
                           int* indices, int count);

// Posts the panel; when the user confirms, every control's value is read
// back into its static. The caller destroys the panel.
bool PostParamPanel(const ModelerServices& services, ParamPanel panel, const ParamControl* controls, const int* indices,
                    int count);

// Starts the edit through a CommandSequenceLocal, or through a MeshDataEditLocal
// (the function itself); null when the mesh cannot be edited.
MeshEditRecord* StartCommandMeshEdit(void* local, int mode);
MeshEditRecord* StartDataMeshEdit(void* local, int mode);
void EndMeshEdit(MeshEditRecord* edit);

// Leading white space, then the longest prefix that is a decimal number
// (sign, digits with an optional point, an optional exponent); 0 when there
// is none. Hexadecimal, infinities and NaNs are not decimal numbers.
double ParseLeadingDecimal(const char* text);

// The size in bytes of count elements; false for a negative count or one
// whose size does not fit in size_t.
bool ArrayBytes(int count, std::size_t elementSize, std::size_t* bytes);

// The ids of the points a command adds, released on every way out.
class PointIdArray {
 public:
  PointIdArray() = default;
  ~PointIdArray();
  PointIdArray(const PointIdArray&) = delete;
  PointIdArray& operator=(const PointIdArray&) = delete;

  // False when count is negative or the array cannot be allocated.
  bool Allocate(int count);
  PointId* ids() { return ids_; }

 private:
  PointId* ids_ = nullptr;
};
