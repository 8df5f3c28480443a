// A stand-in LW host: loads modules by their module record, activates their
// servers, and offers the services they look up, answered from a script of
// the user's choices and able to fail on request. Everything a module does
// through the services is logged so that tests and `lwhost` can check it.
#pragma once

#include <lwrecords.h>

#include <array>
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

// The whole file the path names, which must be a readable file; the text
// written whole or not at all. Both throw HostError ("PATH: why").
std::string ReadInputFile(const std::string& path);
void WriteOutputFile(const std::string& path, const std::string& bytes);

// Wavefront OBJ: v lines are the points, f lines polygons, l lines curves,
// usemtl the surface of what follows.
Mesh ParseObj(std::istream& in, const std::string& name);
void FormatObj(const Mesh& mesh, std::ostream& out);
Mesh ReadObj(const std::string& path);
void WriteObj(const Mesh& mesh, const std::string& path);

// An image as the host holds it: rows top first, each width red, green, blue
// triples (RgbImage) or width palette indices (PaletteImage, with its colours).
struct Image {
  int kind = RgbImage;
  int width = 0;
  int height = 0;
  std::vector<std::array<uint8_t, 3>> palette;
  std::vector<std::vector<uint8_t>> rows;
};

// Binary PPM (P6), so that outside tools make and read the images: read at
// any depth and scaled to 8 bits, written at 8 bits. Read as a palette
// image, the colours are numbered in order of first use.
Image ReadPpm(const std::string& path, int kind);
void WritePpm(const Image& image, const std::string& path);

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

// The scene's first camera from this time on (seconds from the scene
// start), until the next key: the values the camera services report.
struct CameraKey {
  double time = 0;
  double zoom = 3.2;
  double lensLength = 24.0;  // millimetres
  double focusDistance = 1.0;
  double focalRatio = 4.0;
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
  bool failBeginImage = false;        // a loader gets no sink
  int stopLine = 0;                   // this PutLine of the host's sink asks the loader to stop
  bool failFinishImage = false;       // the host's sink fails at FinishImage
  bool sendError = false;             // a saver is told at FinishImage that the host failed
  bool noCamera = false;              // the scene has no camera
  std::vector<CameraKey> cameraKeys;  // by time; none: one key of the defaults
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

// A call of a camera service: which one, for which camera, at what time.
struct CameraCall {
  std::string function;
  ItemId camera;
  double time;
};

class Host;

// A sink the host gave a loader, and what the loader did with it.
struct HostSink {
  PixelSink record;
  int colorCount = 0;
  bool sized = false;
  bool finished = false;
  int timesEnded = 0;
};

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

// Each server of the module as `"class" "name"`, in table order.
std::vector<std::string> ServerLines(const Module& module);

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
  int Activate(const Module& module, const std::string& serverClass, const std::string& serverName, int version);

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
  // Image servers: the file their request names, the image the host sends a
  // saver or receives from a loader, the request's result afterwards (-1
  // when not written), and every sink call in order.
  std::string imageFile;
  Image image;
  int imageResult = -1;
  std::vector<std::string> imageCalls;
  std::deque<HostSink> sinks;
  LoadRequest loadRequest{};
  SaveRequest saveRequest{};
  // Layout: the host's main window ("Host Display Info"), made when first
  // looked up; the scene's frame range and rate; every camera service call.
  DisplayInfoRecord displayInfo{};
  SceneInfoRecord sceneInfo{};
  std::vector<CameraCall> cameraCalls;
  // Frame-buffer handlers: the table the module filled, and what each frame
  // shown through it left (the OpenFrame message, the PauseDisplay result).
  ViewerHandlerTable frameBuffer{};
  int putLineCalls = 0;
  int addControlCalls = 0;
  int visitCalls = 0;
  int createPointCalls = 0;
};

// The first camera's id, and the key in force at time t.
ItemId FirstCamera();
const CameraKey& CameraAt(const Host& host, double t);

// What became of a frame handed to a frame-buffer handler.
struct FrameOutcome {
  std::string openError;  // the text OpenFrame returned, empty when it took the frame
  int pauseResult = 0;
};
// Spawns an instance through the handler table, opens a frame of the
// image's size, begins it, writes its rows top first, pauses, closes the
// frame and destroys the instance, as the host does after each render.
FrameOutcome ShowFrame(Host& host, const Image& image);

// Whole-text numbers: false unless the text is all number and it fits.
bool ParseInt(const std::string& text, int* value, int base = 10);
bool ParseDouble(const std::string& text, double* value);
std::string HexWord(uint32_t value);

// The service records handed to modules.
extern const MessageTable messageTable;
extern const PanelTable panelTable;
MeshEditRecord* StartMeshEdit(int first, int second, int mode);
// The requests of the image servers, naming the host's imageFile.
void PrepareLoadRequest(Host& host);
void PrepareSaveRequest(Host& host);
// The display record, its main window made on first use.
DisplayInfoRecord* DisplayInfo(Host& host);
extern const ItemInfoTable itemInfoTable;
extern const CameraInfoTable cameraInfoTable;
int RequestFile(const char* title, char* fileName, char* directory, char* fullPath, int bufferLength);
// Records whose every slot flags the call ("LWM: State Query", "LWM: Dynamic
// Monitor"), and the unused slots of the host's records, which flag it too.
extern const UnusedSlot stateQueryRecord[];
extern const UnusedSlot dynamicMonitorRecord[];
enum UnusedSlotId { PanelSlot8, EditSlot4, EditSlot12, EditSlot32, EditSlot44 };
UnusedSlot UnusedSlotFunction(UnusedSlotId id);

}  // namespace lwhost
