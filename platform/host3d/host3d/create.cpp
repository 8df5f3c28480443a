// host3d create MODULE [--mouse "x,y x,y ..."] [--flags N] [--ui-script FILE]:
// creates the module's object in the active viewport with those screen
// points, the way the host's creation driver sends them, and answers the
// creation rollups with the UI script, then prints the result, every
// parameter at time 0 and the final transform.
//
// The script's actions go to the rollup that holds the focus: at first the
// first rollup, then the one a "rollup TITLE" line moves to. The mouse
// points are sent at the script's "mouse" line, or after its last action
// when it has none; so a script can choose the creation method before the
// mouse points, or make the object by keyboard entry without any.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "creation.h"
#include "interface.h"
#include "object.h"
#ifndef _WIN32
#include "standin/uiscript.h"
#endif

namespace {

struct CreateOptions {
  std::string module;
  std::vector<IPoint2> points;
  int flags = 0;
  std::string script;
};

int Usage() {
  std::fprintf(stderr, "usage: host3d create MODULE [--mouse \"x,y x,y ...\"] [--flags N] [--ui-script FILE]\n");
  return kExitUsage;
}

bool ParsePoints(const std::string& text, std::vector<IPoint2>& points) {
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    size_t comma = word.find(',');
    IPoint2 point;
    if (comma == std::string::npos || !ParseNumber(word.substr(0, comma), INT32_MIN, INT32_MAX, &point.x) ||
        !ParseNumber(word.substr(comma + 1), INT32_MIN, INT32_MAX, &point.y))
      return false;
    points.push_back(point);
  }
  return !points.empty();
}

bool ParseArguments(const std::vector<std::string>& args, CreateOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    if (arg == "--mouse") {
      if (!hasValue || !ParsePoints(args[++i], options.points)) return false;
    } else if (arg == "--flags") {
      if (!hasValue || !ParseNumber(args[++i], INT32_MIN, INT32_MAX, &options.flags)) return false;
    } else if (arg == "--ui-script") {
      if (!hasValue) return false;
      options.script = args[++i];
    } else if (options.module.empty() && arg.compare(0, 2, "--") != 0) {
      options.module = arg;
    } else {
      return false;
    }
  }
  return !options.module.empty() && (!options.points.empty() || !options.script.empty());
}

void PrintParameters(IParamBlock* block) {
  for (int i = 0; i < block->NumParams(); ++i) {
    std::string name = block->GetParamName(i).data();
    if (name.empty()) name = "#" + std::to_string(i);
    Interval valid = AlwaysValid;
    int whole;
    float value;
    Point3 point;
    if (block->ReadValue(i, 0, whole, valid)) std::printf("%s = %d\n", name.c_str(), whole);
    if (block->ReadValue(i, 0, value, valid)) std::printf("%s = %.9g\n", name.c_str(), value);
    if (block->ReadValue(i, 0, point, valid))
      std::printf("%s = %.9g,%.9g,%.9g\n", name.c_str(), point.x, point.y, point.z);
  }
}

void PrintTransform(const Matrix3& tm) {
  std::printf("transform:");
  for (int row = 0; row < 4; ++row) {
    Point3 r = tm.GetRow(row);
    std::printf(" [%.9g %.9g %.9g]", r.x, r.y, r.z);
  }
  std::printf("\n");
}

// A creation in progress: what the script's "rollup" and "mouse" lines act on.
struct Creation {
  IObjParam* ip;
  const CreateOptions* options;
  bool mouseSent = false;
  int mouseResult = CreationContinue;

  void SendMouse() {
    mouseSent = true;
    mouseResult = ip->CreateWithMouse(options->points, options->flags);
  }
};

Creation* running = nullptr;

#ifndef _WIN32
void MoveToRollup(const standin::ScriptAction& action, HWND) {
  HWND rollup = running ? running->ip->FindRollup(action.rest) : nullptr;
  if (!rollup)
    standin::ReportScriptError(&action, "no rollup \"" + action.rest + "\" is open");
  else
    SetFocus(rollup);
}

void SendMouseAction(const standin::ScriptAction& action, HWND) {
  if (!running || running->options->points.empty())
    standin::ReportScriptError(&action, "no mouse points were given (--mouse)");
  else if (running->mouseSent)
    standin::ReportScriptError(&action, "the mouse points were sent already");
  else
    running->SendMouse();
}

const bool registered = [] {
  standin::RegisterActionKind(
      "rollup", [](const standin::ScriptAction& action) { return action.rest.empty() ? "rollup needs a title" : ""; },
      MoveToRollup);
  standin::RegisterActionKind(
      "mouse", [](const standin::ScriptAction& action) { return action.words.empty() ? "" : "mouse takes no words"; },
      SendMouseAction);
  return true;
}();
#endif

// Runs the script of the file (or of UI_SCRIPT, without one) on the
// rollups, from the first; the first error, or "".
std::string RunRollupScript(IObjParam& ip, const std::string& path) {
  std::string error = path.empty() ? "" : StartScriptFile(path);
#ifndef _WIN32
  if (!error.empty()) return error;
  if (ip.RollupCount() > 0) SetFocus(ip.RollupWindow(0));
  standin::RunScript();
  error = standin::FinishScript();
#else
  (void)ip;
#endif
  return error;
}

// After an aborted creation the class may keep its rollups for its next
// object; leaving the create mode, the host has a fresh object of the class
// take them over and ends its edit with the rollups taken down.
void LeaveCreateMode(IObjParam& ip, PluginModule& module) {
  auto* instance = static_cast<Animatable*>(module.ClassDesc(0)->NewInstance(FALSE));
  auto* object = dynamic_cast<Object*>(instance);
  if (object) {
    ip.BeginCreation(object);
    ip.EndCreation(EndEditRemoveUI);
  }
  if (instance) instance->DeleteThis();
}

}  // namespace

// An aborted creation frees the object, so only its result is printed. A
// creation without mouse points is "created" when the keyboard entry placed
// the object, else "not created".
int RunCreate(const std::vector<std::string>& args) {
  CreateOptions options;
  if (!ParseArguments(args, options)) return Usage();
  std::unique_ptr<PluginModule> module;
  SimpleObject* object = NewModuleObject(options.module, &module);
  if (!object) return kExitFailure;
  if (!object->CreationHandler()) {
    std::fprintf(stderr, "host3d: %s: the object has no creation callback\n", options.module.c_str());
    object->DeleteThis();
    return kExitFailure;
  }
  IObjParam ip;
  ip.BeginCreation(object);
  Creation creation{&ip, &options};
  running = &creation;
  std::string error = RunRollupScript(ip, options.script);
  if (error.empty() && !creation.mouseSent && !options.points.empty()) creation.SendMouse();
  running = nullptr;
  bool aborted = creation.mouseResult == CreationAbort;
  if (aborted || !error.empty()) {
    if (aborted) std::printf("result: abort\n");
    LeaveCreateMode(ip, *module);
    if (!aborted) object->DeleteThis();
    return error.empty() ? 0 : Fail(error);
  }
  if (!options.points.empty())
    std::printf("result: %s\n", creation.mouseResult == CreationStop ? "stop" : "continue");
  else
    std::printf("result: %s\n", ip.CommitCount() > 0 ? "created" : "not created");
  PrintParameters(object->paramBlock);
  PrintTransform(ip.CreatedTransform());
  ip.EndCreation(EndEditRemoveUI);
  object->DeleteThis();
  return 0;
}
