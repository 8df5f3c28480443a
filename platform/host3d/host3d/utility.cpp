// host3d utility MODULE --scene FILE [--ui-script FILE] [--obj FILE] [--save FILE]
//                [--report]:
// loads a scene (scenefile.h gives its form), opens the utility's page, runs
// the UI script on it (its viewport actions "pick NAME" and "rightclick"
// click in the host's viewport), closes the page, then prints every node
// ("node NAME parent=PARENT|- colour=0xBBGGRR children=N") and writes the
// scene as OBJ and in the scene format when asked. With --report it then
// prints what the page showed and the scene's selection and undo steps:
// "status ID TEXT" for each status field as the script left it,
// "selected NAME" for each selected node and "undo NAME" for each undo step
// the run made.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "custcont.h"
#include "hold.h"
#include "inode.h"
#include "interface.h"
#include "scenefile.h"
#include "utilapi.h"
#ifndef _WIN32
#include "standin/uiscript.h"
#endif

namespace {

struct Options {
  std::string module;
  std::string scene;
  std::string script;
  std::string obj;
  std::string save;
  bool report = false;
};

bool ParseOptions(const std::vector<std::string>& args, Options* options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string* value = arg == "--scene"       ? &options->scene
                         : arg == "--ui-script" ? &options->script
                         : arg == "--obj"       ? &options->obj
                         : arg == "--save"      ? &options->save
                                                : nullptr;
    if (arg == "--report")
      options->report = true;
    else if (value && i + 1 < args.size())
      *value = args[++i];
    else if (!value && options->module.empty() && arg.compare(0, 2, "--") != 0)
      options->module = arg;
    else
      return false;
  }
  return !options->module.empty() && !options->scene.empty();
}

// Runs the script's actions on the page; the first error, or "".
std::string RunPageScript(const std::string& path, HWND page) {
  std::string error = StartScriptFile(path);
#ifndef _WIN32
  if (error.empty()) {
    standin::RunScript(page);
    error = standin::FinishScript();
  }
#else
  (void)page;
#endif
  return error;
}

// The texts of the page's status fields, one "status ID TEXT" line each.
std::string StatusLines(HWND page) {
  std::string lines;
  for (HWND control = GetWindow(page, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    if (std::string(className) != CUSTSTATUSWINDOWCLASS) continue;
    char text[256] = "";
    GetWindowTextA(control, text, sizeof text);
    lines += "status " + std::to_string(GetDlgCtrlID(control)) + " " + text + "\n";
  }
  return lines;
}

std::string SelectionAndUndoLines(Interface& ip) {
  std::string lines;
  for (int i = 0; i < ip.GetSelNodeCount(); ++i) lines += std::string("selected ") + ip.GetSelNode(i)->GetName() + "\n";
  for (const std::string& name : theHold.UndoNames()) lines += "undo " + name + "\n";
  return lines;
}

// The page opened, the script run and the page closed; the scene's nodes
// are then listed and written.
int RunOnScene(UtilityPlugin* utility, const Options& options) {
  std::string error;
  SceneFile sceneFile;
  IObjParam ip;
  if (!sceneFile.Load(ip, options.scene, &error)) return Fail(error);
  UtilityPanel panel(&ip);
  panel.Open(utility);
  if (ip.RollupCount() == 0) return Fail("the utility shows no page");
  HWND page = ip.RollupWindow(ip.RollupCount() - 1);
  if (!options.script.empty()) error = RunPageScript(options.script, page);
  std::string report = options.report ? StatusLines(page) : "";
  panel.ClosePanel();
  std::fputs(NodeListing(ip).c_str(), stdout);
  if (options.report) std::fputs((report + SelectionAndUndoLines(ip)).c_str(), stdout);
  if (!error.empty()) return Fail(error);
  if (!options.obj.empty() && !WriteFileText(options.obj, SceneObj(ip, ip.CurrentTime()), &error)) return Fail(error);
  if (!options.save.empty() && !WriteFileText(options.save, sceneFile.Save(ip), &error)) return Fail(error);
  return 0;
}

}  // namespace

int RunUtility(const std::vector<std::string>& args) {
  Options options;
  if (!ParseOptions(args, &options)) {
    std::fprintf(stderr,
                 "usage: host3d utility MODULE --scene FILE [--ui-script FILE] [--obj FILE] [--save FILE] "
                 "[--report]\n");
    return kExitUsage;
  }
  std::unique_ptr<PluginModule> module;
  PluginClassDescriptor* descriptor = LoadModuleClass(options.module, UtilityClass, "utility", &module);
  if (!descriptor) return kExitFailure;
  return RunOnScene(static_cast<UtilityPlugin*>(descriptor->NewInstance(FALSE)), options);
}
