// host3d modify MODULE --scene FILE [--node NAME ...] [--obj FILE] [--save FILE]:
// loads a scene (scenefile.h gives its form) and puts a new instance of the
// module's modifier on the modifier stack of each named node (a node named
// twice gets two instances, the second above the first), or of every shape
// node when no node is named. It then prints the splines each modified node
// evaluates to, one line a spline ("NAME spline I: x,y,z x,y,z ..."), and
// writes the scene as OBJ and in the scene format when asked.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "inode.h"
#include "interface.h"
#include "modstack.h"
#include "scenefile.h"
#include "splshape.h"

namespace {

struct Options {
  std::string module;
  std::string scene;
  std::vector<std::string> nodes;
  std::string obj;
  std::string save;
};

bool ParseOptions(const std::vector<std::string>& args, Options* options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool takesValue = arg == "--scene" || arg == "--node" || arg == "--obj" || arg == "--save";
    if (takesValue && i + 1 < args.size()) {
      const std::string& value = args[++i];
      if (arg == "--node")
        options->nodes.push_back(value);
      else
        *(arg == "--scene" ? &options->scene : arg == "--obj" ? &options->obj : &options->save) = value;
    } else if (!takesValue && options->module.empty() && arg.compare(0, 2, "--") != 0) {
      options->module = arg;
    } else {
      return false;
    }
  }
  return !options->module.empty() && !options->scene.empty();
}

// The node's derived object, made over its object when it has none yet.
IDerivedObject* StackOf(INode* node) {
  if (auto* derived = dynamic_cast<IDerivedObject*>(node->ReferencedObject())) return derived;
  IDerivedObject* derived = CreateDerivedObject(node->ReferencedObject());
  node->SetObjectRef(derived);
  return derived;
}

std::vector<INode*> ShapeNodes(Interface& ip) {
  std::vector<INode*> nodes;
  std::vector<INode*> pending = {ip.GetRootNode()};
  while (!pending.empty()) {
    INode* parent = pending.back();
    pending.pop_back();
    for (int i = parent->ChildCount() - 1; i >= 0; --i) pending.push_back(parent->ChildAt(i));
    if (parent->IsRootNode()) continue;
    Object* object = parent->WorldStateAt(ip.CurrentTime()).obj;
    if (object && object->SuperClassID() == ShapeClass) nodes.push_back(parent);
  }
  return nodes;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// The node's splines as evaluated, in its object's own space.
std::string SplineListing(INode* node, SceneTime t) {
  auto* shape = dynamic_cast<SplineShape*>(node->WorldStateAt(t).obj);
  if (!shape) return std::string(node->GetName()) + ": no spline shape\n";
  std::string text;
  for (int s = 0; s < shape->shapeData.SplineCount(); ++s) {
    const Spline3D* spline = shape->shapeData.GetSpline(s);
    text += std::string(node->GetName()) + " spline " + std::to_string(s) + ":";
    for (int k = 0; k < spline->KnotCount(); ++k) {
      Point3 p = spline->GetKnotPoint(k);
      text += " " + Number(p.x) + "," + Number(p.y) + "," + Number(p.z);
    }
    text += spline->Closed() ? " closed\n" : "\n";
  }
  return text;
}

}  // namespace

int RunModify(const std::vector<std::string>& args) {
  Options options;
  if (!ParseOptions(args, &options)) {
    std::fprintf(stderr, "usage: host3d modify MODULE --scene FILE [--node NAME ...] [--obj FILE] [--save FILE]\n");
    return kExitUsage;
  }
  std::unique_ptr<PluginModule> module;
  PluginClassDescriptor* descriptor = LoadModuleClass(options.module, ModifierClass, "modifier", &module);
  if (!descriptor) return kExitFailure;
  IObjParam ip;
  SceneFile sceneFile;
  std::string error;
  if (!sceneFile.Load(ip, options.scene, &error)) return Fail(error);
  std::vector<INode*> nodes;
  for (const std::string& name : options.nodes) {
    INode* node = ip.GetINodeByName(name.c_str());
    if (!node || !node->ReferencedObject()) return Fail("no node named " + name + " with an object");
    nodes.push_back(node);
  }
  if (options.nodes.empty()) nodes = ShapeNodes(ip);
  // The scene keeps the module while it holds the module's modifiers.
  ip.KeepModule(std::move(module));
  std::vector<INode*> listed;
  for (INode* node : nodes) {
    // Modifier classes hand out their instances as Animatable pointers.
    auto* modifier = dynamic_cast<Modifier*>(static_cast<Animatable*>(descriptor->NewInstance(FALSE)));
    if (!modifier) return Fail(options.module + ": class 0 makes no modifier");
    StackOf(node)->PushModifier(modifier);
    if (std::find(listed.begin(), listed.end(), node) == listed.end()) listed.push_back(node);
  }
  for (INode* node : listed) std::fputs(SplineListing(node, ip.CurrentTime()).c_str(), stdout);
  if (!options.obj.empty() && !WriteFileText(options.obj, SceneObj(ip, ip.CurrentTime()), &error)) return Fail(error);
  if (!options.save.empty() && !WriteFileText(options.save, sceneFile.Save(ip), &error)) return Fail(error);
  return 0;
}
