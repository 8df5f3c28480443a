// A stand-in LW host: loads modules by their module record, activates their
// servers, and offers the services they look up, answered from a script of
// the user's choices and able to fail on request. Everything a module does
// through the services is logged so that tests and `lwhost` can check it.
#pragma once

#include <lwrecords.h>

#include <deque>
#include <iosfwd>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace lwhost {

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mesh being edited: points and polygons (curves are polygons too), each
// with the flag word its record shows.
struct MeshPoint {
  double position[3] = {0, 0, 0};
  uint32_t flags = 0;
};

struct MeshPolygon {
  std::vector<int> points;  // 0-based point indices, in the polygon's order
  std::string surface = "Default";
  bool curve = false;
  uint32_t flags = 0;
};

struct Mesh {
  std::vector<MeshPoint> points;
  std::vector<MeshPolygon> polygons;
};

// Wavefront OBJ: v lines are the points, f lines polygons, l lines curves,
// usemtl the surface of what follows.
Mesh ParseObj(std::istream& in, const std::string& name);
void FormatObj(const Mesh& mesh, std::ostream& out);
Mesh ReadObj(const std::string& path);
void WriteObj(const Mesh& mesh, const std::string& path);

// What the user does when a panel is posted: cancel it, or type these values
// (in control order; a choice is answered by its item text; controls past
// the last value keep theirs) and confirm.
struct PanelAnswer {
  bool confirm = true;
  std::vector<std::string> values;
};

// The answer to one file request: a chosen path, or cancel.
struct FileAnswer {
  bool chosen = true;
  std::string path;
};

// The user's answers, in the order the module asks, and the services that
// are missing or fail. Counts are 1-based over the host's life; 0 is never.
struct Script {
  std::deque<PanelAnswer> panels;
  std::deque<FileAnswer> files;
  std::set<std::string> missingServices;
  bool failCreatePanel = false;
  int failAddControl = 0;
  bool failStartMeshEdit = false;
  int failVisit = 0;       // this VisitPoints or VisitPolygons call fails...
  int failVisitAfter = 0;  // ...after visiting this many records
  int failPoint = 0;       // this CreatePoint returns 0
  bool failCurve = false;
};

struct LookupCall {
  std::string name;
  int mode;
};

struct Message {
  bool error;
  std::string line1;
  std::optional<std::string> line2;
};

struct PanelControl {
  std::string label;
  int kind;
  int width = 0;
  std::vector<std::string> items;
  // The value the control shows: by kind, one of these.
  std::string text;
  int intValue = 0;
  double numberValue = 0;
  int timesSet = 0;
  int timesRead = 0;
};

struct Panel {
  std::string title;
  std::vector<PanelControl> controls;
  bool confirmed = false;
  bool destroyed = false;
};

struct FileRequest {
  std::string title;
  std::string fileName;  // as the module offered them
  std::string directory;
  int bufferLength;
};

class Host;

// One StartMeshEdit: its record, the arguments it was started with and how
// often it was ended. Records handed out stay valid for the host's life.
class MeshEdit {
 public:
  MeshEdit(Host& host, int first, int second, int mode);
  MeshEdit(const MeshEdit&) = delete;
  MeshEdit& operator=(const MeshEdit&) = delete;

  MeshEditRecord record;
  int startArguments[3];
  int timesEnded = 0;
  int endArguments[2] = {0, 0};
  int countArguments[2] = {0, 0};

  // Records for the host's points and polygons, refreshed from the mesh.
  PointRecord* PointRecordOf(int index);
  PolygonRecord* PolygonRecordOf(int index);
  Host& host;

 private:
  std::deque<PointRecord> pointRecords_;
  std::deque<PolygonRecord> polygonRecords_;
  std::deque<std::vector<PointId>> polygonPoints_;
};

// A module loaded by its module record: the identification words checked,
// the startup function called (and refusing when it returns 0); unloading
// calls the shutdown function before the library goes.
class Module {
 public:
  explicit Module(const std::string& path);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const ModuleDescription& description() const { return *description_; }
  int startupResult() const { return startupResult_; }
  const std::vector<const ServerEntry*>& servers() const { return servers_; }
  // The server of this class and name; with an empty class, the only one of
  // this name. Throws when there is none or the name is ambiguous.
  const ServerEntry& Server(const std::string& serverClass, const std::string& serverName) const;

 private:
  void* handle_ = nullptr;
  const ModuleDescription* description_ = nullptr;
  int startupResult_ = 0;
  std::vector<const ServerEntry*> servers_;
};

// One host at a time: the services the interface hands modules take no host
// argument, so they serve the Host object that is alive.
class Host {
 public:
  explicit Host(Script script = Script(), Mesh mesh = Mesh());
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Current();

  // Activates a server of a loaded module and checks afterwards that every
  // panel was destroyed and every mesh edit ended.
  int Activate(const ServerEntry& server, int version);
  int Activate(const Module& module, const std::string& serverClass, const std::string& serverName,
               int version);

  // The lookup handed to modules, and what it finds for a name.
  static void* Lookup(const char* name, int mode);
  void* Service(const std::string& name);

  // Something a module did that the host forbids, or an answer the script
  // could not give: the run fails.
  void Flag(const std::string& problem);

  Script script;
  Mesh mesh;
  std::vector<LookupCall> lookups;
  std::vector<Message> messages;
  std::deque<Panel> panels;
  std::vector<FileRequest> fileRequests;
  std::deque<MeshEdit> edits;
  std::vector<std::string> problems;
  int addControlCalls = 0;
  int visitCalls = 0;
  int createPointCalls = 0;
};

// Whole-text numbers: false unless the text is all number and it fits.
bool ParseInt(const std::string& text, int* value, int base = 10);
bool ParseDouble(const std::string& text, double* value);
std::string HexWord(uint32_t value);

// The service records handed to modules.
extern const MessageTable messageTable;
extern const PanelTable panelTable;
MeshEditRecord* StartMeshEdit(int first, int second, int mode);
int RequestFile(const char* title, char* fileName, char* directory, char* fullPath, int bufferLength);
// Records whose every slot flags the call ("LWM: State Query", "LWM: Dynamic
// Monitor"), and the unused slots of the host's records, which flag it too.
extern const UnusedSlot stateQueryRecord[];
extern const UnusedSlot dynamicMonitorRecord[];
enum UnusedSlotId { PanelSlot8, EditSlot4, EditSlot12, EditSlot32, EditSlot44 };
UnusedSlot UnusedSlotFunction(UnusedSlotId id);

}  // namespace lwhost
