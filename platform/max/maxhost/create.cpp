// maxhost create MODULE --mouse "x,y x,y ..." [--flags N]: creates the
// module's object in the active viewport with those screen points, the way
// the host's creation driver sends them, then prints the result, every
// parameter at time 0 and the final transform.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "creation.h"
#include "interface.h"
#include "object.h"

namespace {

struct CreateOptions {
  std::string module;
  std::vector<IPoint2> points;
  int flags = 0;
};

int Usage() {
  std::fprintf(stderr, "usage: maxhost create MODULE --mouse \"x,y x,y ...\" [--flags N]\n");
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
    } else if (options.module.empty() && arg.compare(0, 2, "--") != 0) {
      options.module = arg;
    } else {
      return false;
    }
  }
  return !options.module.empty() && !options.points.empty();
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

// An aborted creation frees the object, so only its result is printed.
int RunCreate(const std::vector<std::string>& args) {
  CreateOptions options;
  if (!ParseArguments(args, options)) return Usage();
  std::unique_ptr<PluginModule> module;
  SimpleObject* object = NewModuleObject(options.module, &module);
  if (!object) return kExitFailure;
  if (!object->CreationHandler()) {
    std::fprintf(stderr, "maxhost: %s: the object has no creation callback\n", options.module.c_str());
    object->DeleteThis();
    return kExitFailure;
  }
  IObjParam ip;
  ip.BeginCreation(object);
  int result = ip.CreateWithMouse(options.points, options.flags);
  if (result == CreationAbort) {
    std::printf("result: abort\n");
    LeaveCreateMode(ip, *module);
    return 0;
  }
  std::printf("result: %s\n", result == CreationStop ? "stop" : "continue");
  PrintParameters(object->paramBlock);
  PrintTransform(ip.CreatedTransform());
  ip.EndCreation(EndEditRemoveUI);
  object->DeleteThis();
  return 0;
}
