/*
 * Drives the lwhost tool from its arguments. "info" loads each named module and prints its
 * identification words, startup result and servers. "run" activates one server of one module
 * against a scripted host. For a run, ParseRun turns the options into a RunRequest whose Script
 * holds the panel and file answers, missing services, camera keys and forced failures; Run then
 * reads and marks the mesh, loads the module, builds the Host, activates the server and prints
 * what it left. Problems the host flagged, including unused answers, make the exit code 1, while
 * RunCommandLine maps usage errors to 2.
 */
#include "cli.h"

#include <new>
#include <optional>
#include <ostream>
#include <string>

#include "lwhost.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"

namespace lwhost {

namespace {

// Thrown alone when the subcommand, the module or the server is missing, and appended to an
// unknown option's message; it ends in a newline, so RunCommandLine adds none.
const char kUsage[] =
    "usage: lwhost info MODULE...\n"
    "       lwhost run MODULE SERVER [--class CLASS] [--version N]\n"
    "                  [--panel \"V1|V2|...\" | --cancel]... [--file PATH | --file-cancel]...\n"
    "                  [--mesh IN.obj] [--out OUT.obj] [--missing SERVICE]...\n"
    "                  [--select-points LIST] [--select-polygons LIST] [--polygon-flags N=FLAGS]...\n"
    "                  [--fail create-panel|add-control=K|start-edit|visit=N[:AFTER]|point=K|curve]...\n"
    "                  [--image FILE] [--send IN.ppm [--send-kind rgb|palette]] [--received OUT.ppm]\n"
    "                  [--fail begin-image|line=K|finish-image|send-error]...\n"
    "                  [--camera T:ZOOM,LENS,FOCUS,FSTOP]... [--no-camera] [--scene FIRST,LAST,RATE]\n"
    "                  [--fields]\n"
    "       A FrameBufferHandler is shown the --send image as a rendered frame.\n"
    "       Dialogs are answered by the UI script the environment variable UI_SCRIPT names;\n"
    "       --fields prints, after the result, the edit and static fields of each dialog that\n"
    "       closed (\"field ID TEXT\", one a line, under \"dialog: CAPTION\").\n";

// Kept apart from HostError so RunCommandLine can print it without the "lwhost: " prefix and exit
// with 2; each message carries its own prefix.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Base 10 by default; MarkMesh passes base 0 so strtol also takes flags such as "0x30", read as
// 48.
int ParseNumber(const std::string& text, const std::string& what, int base = 10) {
  int value = 0;
  if (!ParseInt(text, &value, base)) throw UsageError("lwhost: " + what + " \"" + text + "\" is not a number");
  return value;
}

// Keeps empty parts: "a||b" on '|' gives "a", "", "b", and empty text gives one empty part, which
// a later ParseNumber rejects.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

// A 1-based index into a list of this many elements, given as OBJ counts them.
int ElementIndex(const std::string& text, std::size_t count, const char* what) {
  // "3" in a list of 5 gives index 2; "0" and "6" are rejected, as is any index into an empty
  // list.
  int number = ParseNumber(text, what);
  if (number < 1 || static_cast<std::size_t>(number) > count)
    throw UsageError(std::string("lwhost: there is no ") + what + " " + text + " in the mesh");
  return static_cast<int>(number) - 1;
}

// Splits at the first '='. Switch failures must come without a value and counted ones with one, so
// "create-panel=1" or a bare "line" falls through to "unknown failure".
void AddFailure(const std::string& what, Script& script) {
  std::size_t equals = what.find('=');
  std::string name = what.substr(0, equals);
  std::string value = equals == std::string::npos ? std::string() : what.substr(equals + 1);
  if (name == "create-panel" && value.empty())
    script.failCreatePanel = true;
  else if (name == "start-edit" && value.empty())
    script.failStartMeshEdit = true;
  else if (name == "curve" && value.empty())
    script.failCurve = true;
  else if (name == "begin-image" && value.empty())
    script.failBeginImage = true;
  else if (name == "finish-image" && value.empty())
    script.failFinishImage = true;
  else if (name == "send-error" && value.empty())
    script.sendError = true;
  else if (name == "line" && !value.empty())
    script.stopLine = ParseNumber(value, "line count");
  else if (name == "add-control" && !value.empty())
    script.failAddControl = ParseNumber(value, "control count");
  else if (name == "point" && !value.empty())
    script.failPoint = ParseNumber(value, "point count");
  else if (name == "visit" && !value.empty()) {
    // "visit=2:5" sets failVisit 2 and failVisitAfter 5; "visit=2" leaves failVisitAfter as the
    // Script had it.
    std::vector<std::string> parts = Split(value, ':');
    if (parts.size() > 2) throw UsageError("lwhost: --fail visit=N[:AFTER]");
    script.failVisit = ParseNumber(parts[0], "visit count");
    if (parts.size() == 2) script.failVisitAfter = ParseNumber(parts[1], "visit records");
  } else {
    throw UsageError("lwhost: unknown failure \"" + what + "\"");
  }
}

int ParseImageKind(const std::string& text) {
  if (text == "rgb") return RgbImage;
  if (text == "palette") return PaletteImage;
  throw UsageError("lwhost: --send-kind rgb or palette, not \"" + text + "\"");
}

// A camera key: the time in seconds, then zoom, lens length (mm), focus
// distance (m) and f-stop.
CameraKey ParseCameraKey(const std::string& text) {
  // "1.5:2,50,3,8" gives time 1.5 and four values. A second ':' or a missing one makes the split
  // size differ from 2, so values stays empty and the usage message is thrown.
  std::vector<std::string> timeAndValues = Split(text, ':');
  std::vector<std::string> values =
      timeAndValues.size() == 2 ? Split(timeAndValues[1], ',') : std::vector<std::string>();
  if (values.size() != 4) throw UsageError("lwhost: --camera T:ZOOM,LENS,FOCUS,FSTOP");
  CameraKey key;
  double* fields[] = {&key.time, &key.zoom, &key.lensLength, &key.focusDistance, &key.focalRatio};
  // With the time in front, values[i] lines up with fields[i] for all five entries.
  values.insert(values.begin(), timeAndValues[0]);
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!ParseDouble(values[i], fields[i]))
      throw UsageError("lwhost: --camera value \"" + values[i] + "\" is not a number");
  return key;
}

SceneInfoRecord ParseScene(const std::string& text) {
  std::vector<std::string> parts = Split(text, ',');
  if (parts.size() != 3) throw UsageError("lwhost: --scene FIRST,LAST,RATE");
  // Zeroed first so the reserved words and every field not parsed here are 0 in the record handed
  // to the host.
  SceneInfoRecord scene{};
  scene.firstFrame = ParseNumber(parts[0], "first frame");
  scene.lastFrame = ParseNumber(parts[1], "last frame");
  if (!ParseDouble(parts[2], &scene.frameRate))
    throw UsageError("lwhost: frame rate \"" + parts[2] + "\" is not a number");
  return scene;
}

// Empty strings mean the option was not given. A repeated single-value option keeps its last
// value, while panel and file answers, missing services, camera keys and polygon flags accumulate
// in command-line order.
struct RunRequest {
  std::string module, server, serverClass, meshIn, meshOut;
  std::string imageFile, sendPath, receivedPath;
  int sendKind = RgbImage;
  int version = 1;
  bool printFields = false;
  Script script;
  std::vector<std::string> selectPoints, selectPolygons, polygonFlags;
  std::optional<SceneInfoRecord> scene;
};

RunRequest ParseRun(const std::vector<std::string>& arguments) {
  // arguments[0] is "run"; the module and server are positional and must both be present.
  if (arguments.size() < 3) throw UsageError(kUsage);
  RunRequest request;
  request.module = arguments[1];
  request.server = arguments[2];
  for (std::size_t i = 3; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Advances i past the value, so the loop's ++i lands on the next option; an option with
    // nothing after it is a usage error.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw UsageError("lwhost: " + option + " needs a value");
      return arguments[++i];
    };
    if (option == "--class")
      request.serverClass = value();
    else if (option == "--version")
      request.version = ParseNumber(value(), "version");
    else if (option == "--panel")
      request.script.panels.push_back({true, Split(value(), '|')});
    else if (option == "--cancel")
      request.script.panels.push_back({false, {}});
    else if (option == "--file")
      request.script.files.push_back({true, value()});
    else if (option == "--file-cancel")
      request.script.files.push_back({false, ""});
    else if (option == "--mesh")
      request.meshIn = value();
    else if (option == "--out")
      request.meshOut = value();
    else if (option == "--missing")
      request.script.missingServices.insert(value());
    else if (option == "--select-points")
      request.selectPoints = Split(value(), ',');
    else if (option == "--select-polygons")
      request.selectPolygons = Split(value(), ',');
    else if (option == "--polygon-flags")
      request.polygonFlags.push_back(value());
    else if (option == "--fail")
      AddFailure(value(), request.script);
    else if (option == "--image")
      request.imageFile = value();
    else if (option == "--send")
      request.sendPath = value();
    else if (option == "--send-kind")
      request.sendKind = ParseImageKind(value());
    else if (option == "--received")
      request.receivedPath = value();
    else if (option == "--camera")
      request.script.cameraKeys.push_back(ParseCameraKey(value()));
    else if (option == "--no-camera")
      request.script.noCamera = true;
    else if (option == "--scene")
      request.scene = ParseScene(value());
    else if (option == "--fields")
      request.printFields = true;
    else
      throw UsageError("lwhost: unknown option \"" + option + "\"\n" + kUsage);
  }
  return request;
}

// Selections and flags go on the mesh the run starts from.
void MarkMesh(const RunRequest& request, Mesh& mesh) {
  // Selection ORs in the selected bit and keeps the other flags. --polygon-flags then replaces the
  // whole word, so "2=0x30" on a selected polygon 2 leaves index 1 with flags 0x30 and no
  // selection.
  for (const std::string& point : request.selectPoints)
    mesh.points[ElementIndex(point, mesh.points.size(), "point")].flags |= ElementSelected;
  for (const std::string& polygon : request.selectPolygons)
    mesh.polygons[ElementIndex(polygon, mesh.polygons.size(), "polygon")].flags |= ElementSelected;
  for (const std::string& setting : request.polygonFlags) {
    std::vector<std::string> parts = Split(setting, '=');
    if (parts.size() != 2) throw UsageError("lwhost: --polygon-flags N=FLAGS");
    mesh.polygons[ElementIndex(parts[0], mesh.polygons.size(), "polygon")].flags =
        static_cast<uint32_t>(ParseNumber(parts[1], "flags", 0));
  }
}

// What an image server left: its request's result, and the image a loader delivered.
void PrintImage(const Host& host, std::ostream& out) {
  out << "image result: " << host.imageResult << '\n';
  // Only the image line is skipped when no sink was handed out or the last one was never given a
  // size.
  if (host.sinks.empty() || !host.sinks.back().sized) return;
  const Image& image = host.image;
  out << "image: " << (image.kind == RgbImage ? "rgb " : "palette ") << image.width << 'x' << image.height;
  if (image.kind == PaletteImage) out << ", " << image.palette.size() << " colours";
  out << ", " << image.rows.size() << " lines\n";
}

// What the user last saw in each dialog the run closed, such as the
// depths a calculator worked out.
void PrintDialogFields(std::ostream& out) {
  // Run discards earlier dialogs before activating, so this lists only dialogs closed during the
  // activation.
  for (const standin::ClosedDialog& dialog : standin::TakeClosedDialogs()) {
    out << "dialog: " << dialog.caption << '\n';
    for (const standin::DialogField& field : dialog.fields) out << "field " << field.id << ' ' << field.text << '\n';
  }
}

void PrintMessages(const Host& host, std::ostream& out) {
  for (const Message& message : host.messages) {
    // Both lines of one message share the prefix; line2 is printed only when the message has one.
    const char* prefix = message.error ? "error: " : "info: ";
    out << prefix << message.line1 << '\n';
    if (message.line2) out << prefix << *message.line2 << '\n';
  }
}

// The frame a handler is shown, as the host shows each rendered frame.
void ShowSentFrame(Host& host, const std::string& sendPath, std::ostream& out) {
  // host.image is the only frame there is to show, and Run fills it only from --send.
  if (sendPath.empty()) throw UsageError("lwhost: a FrameBufferHandler needs the frame to show: --send IN.ppm");
  FrameOutcome outcome = ShowFrame(host, host.image);
  if (!outcome.openError.empty())
    out << "open frame: " << outcome.openError << '\n';
  else
    out << "pause: " << outcome.pauseResult << '\n';
}

void WriteReceivedImage(const Host& host, const std::string& path) {
  // Writing with no received lines is a HostError, so the run exits with 1 instead of producing an
  // empty file.
  if (host.image.rows.empty()) throw HostError(path + ": no image was received to write");
  WritePpm(host.image, path);
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  RunRequest request = ParseRun(arguments);
  // Without --mesh the mesh is empty, so any --select-points, --select-polygons or --polygon-flags
  // index is rejected by ElementIndex.
  Mesh mesh = request.meshIn.empty() ? Mesh() : ReadObj(request.meshIn);
  MarkMesh(request, mesh);
  Module module(request.module);
  Host host(request.script, mesh);
  host.imageFile = request.imageFile;
  // Read before activation so a saver or frame handler has the image to receive.
  if (!request.sendPath.empty()) host.image = ReadPpm(request.sendPath, request.sendKind);
  if (request.scene) host.sceneInfo = *request.scene;
  // Looked up before activation; an empty serverClass is passed as given to Module::Server.
  const ServerEntry& server = module.Server(request.serverClass, request.server);
  if (request.printFields) standin::TakeClosedDialogs();  // only this run's dialogs are printed
  int result = host.Activate(server, request.version);
  out << "result: " << result << '\n';
  if (request.printFields) PrintDialogFields(out);
  // Copied into a std::string so the comparisons below test the text and not the pointer.
  std::string serverClass = server.serverClass;
  if (serverClass == "ImageLoader" || serverClass == "ImageSaver") PrintImage(host, out);
  // A frame is shown only when activation returned ActivateDone.
  if (serverClass == "FrameBufferHandler" && result == ActivateDone) ShowSentFrame(host, request.sendPath, out);
  PrintMessages(host, out);
  // Writes the mesh as the module left it after its edits.
  if (!request.meshOut.empty()) WriteObj(host.mesh, request.meshOut);
  if (!request.receivedPath.empty()) WriteReceivedImage(host, request.receivedPath);
  // Answers the module never asked for count as problems, so a script with too many answers fails
  // the run.
  if (!host.script.panels.empty()) host.Flag("a panel answer was left over");
  if (!host.script.files.empty()) host.Flag("a file answer was left over");
  std::string scriptError = standin::FinishScript();
  if (!scriptError.empty()) host.Flag(scriptError);
  for (const std::string& problem : host.problems) err << "lwhost: " << problem << '\n';
  // 0 only when neither the module, the host nor the UI script recorded a problem.
  return host.problems.empty() ? 0 : 1;
}

int Info(const std::vector<std::string>& arguments, std::ostream& out) {
  if (arguments.size() < 2) throw UsageError(kUsage);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    // Each module is loaded in turn; a HostError from one ends the listing for the modules after
    // it.
    Module module(arguments[i]);
    const ModuleDescription& description = module.description();
    out << arguments[i] << '\n'
        << "  sync code: " << HexWord(description.syncCode) << '\n'
        << "  system version: " << description.systemVersion << '\n'
        << "  machine code: " << HexWord(description.machineCode) << '\n'
        << "  startup: " << module.startupResult() << '\n';
    for (const std::string& server : ServerLines(module)) out << "  server: " << server << '\n';
  }
  return 0;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  try {
    // The first argument picks the subcommand; anything else, including no arguments, prints the
    // usage text.
    if (!arguments.empty() && arguments[0] == "info") return Info(arguments, out);
    if (!arguments.empty() && arguments[0] == "run") return Run(arguments, out, err);
    throw UsageError(kUsage);
  } catch (const UsageError& error) {
    // Adds a newline only when the message lacks one, as kUsage already ends with it.
    err << error.what() << (std::string(error.what()).back() == '\n' ? "" : "\n");
    return 2;
  } catch (const HostError& error) {
    err << "lwhost: " << error.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    err << "lwhost: out of memory\n";
    return 1;
  }
}

}  // namespace lwhost
