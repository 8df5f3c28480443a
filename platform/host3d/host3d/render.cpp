// host3d render MODULE [Name=value ...] [--size WxH] [--time T] [--object-id N]
//                [--material-id N] [--out PNG] [--gbuffer FILE]:
// makes an instance of the module's procedural object, sets parameters at
// time 0 as host3d mesh does, builds its mesh at T and renders it (render.h) into a 16-bit RGBA PNG, with the G-buffer
// channels in a side file (bitmapfile.h gives its layout).
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bitmapfile.h"
#include "commands.h"
#include "object.h"
#include "plugapi.h"
#include "render.h"

namespace {

// Parses the render command's arguments, makes an instance of the named module's object, applies
// the Name=value assignments to its parameter block, builds its mesh at the chosen time and
// renders it into a Bitmap. That frame is then written as a PNG and/or a G-buffer file. RunRender
// drives the steps in order: ParseArguments, NewModuleObject, RenderAndWrite, then DeleteThis. The
// object is freed whatever the result, while the module handle still holds the loaded module.
struct RenderOptions {
  std::string module, out, gbuffer;
  std::vector<std::string> assignments;
  int width = 320, height = 240;
  int time = 0;
  int objectId = 1;
  int materialId = 0;
};

int Usage() {
  std::fprintf(stderr,
               "usage: host3d render MODULE [Name=value ...] [--size WxH] [--time T] [--object-id N]\n"
               "                      [--material-id N] [--out PNG] [--gbuffer FILE]\n");
  return kExitUsage;
}

// Splits at the first 'x': "640x480" gives width 640 and height 480. A text without 'x', or with
// either side outside 1 to 65535, fails.
bool ParseSize(const std::string& text, RenderOptions& options) {
  size_t x = text.find('x');
  return x != std::string::npos && ParseNumber(text.substr(0, x), 1, 65535, &options.width) &&
         ParseNumber(text.substr(x + 1), 1, 65535, &options.height);
}

// Each option takes the next word as its value, so ok starts as hasValue and an option given last
// is refused. The first free word is the module; later free words must contain '='.
bool ParseArguments(const std::vector<std::string>& args, RenderOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    bool ok = hasValue;
    if (arg == "--size") {
      ok = ok && ParseSize(value, options);
    } else if (arg == "--time") {
      ok = ok && ParseNumber(value, INT32_MIN, INT32_MAX, &options.time);
    } else if (arg == "--object-id") {
      ok = ok && ParseNumber(value, 0, 65535, &options.objectId);
    } else if (arg == "--material-id") {
      ok = ok && ParseNumber(value, 0, 255, &options.materialId);
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--gbuffer") {
      options.gbuffer = value;
    } else if (arg.compare(0, 2, "--") == 0) {
      return false;
    } else if (options.module.empty()) {
      options.module = arg;
      continue;
    } else if (arg.find('=') != std::string::npos) {
      options.assignments.push_back(arg);
      continue;
    } else {
      return false;
    }
    if (!ok) return false;
    // Skips the value word the option just consumed.
    ++i;
  }
  return !options.module.empty();
}

int RenderAndWrite(SimpleObject* object, const RenderOptions& options) {
  // An object with no parameter block is accepted only when there is nothing to assign.
  if (!options.assignments.empty() && !object->paramBlock) {
    std::fprintf(stderr, "host3d: the object has no parameter block\n");
    return kExitFailure;
  }
  for (const std::string& assignment : options.assignments)
    if (!AssignParameter(object->paramBlock, assignment)) return kExitFailure;
  const Mesh& mesh = object->GetMesh(options.time);
  RenderSettings settings;
  settings.objectId = WORD(options.objectId);
  settings.materialEffectsId = BYTE(options.materialId);
  // Both writes sit inside the try, so a failed PNG write ends the run before any G-buffer file is
  // written.
  try {
    Bitmap frame(options.width, options.height);
    RenderMesh(mesh, settings, frame);
    if (!options.out.empty()) WritePngFile(options.out, frame);
    if (!options.gbuffer.empty()) WriteGBufferFile(options.gbuffer, frame);
  } catch (const FrameFileError& error) {
    std::fprintf(stderr, "host3d: %s\n", error.what());
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "host3d: not enough memory for a frame of %d x %d\n", options.width, options.height);
    return kExitFailure;
  }
  // Printed only after every requested file was written.
  std::printf("rendered %d x %d, verts %d faces %d\n", options.width, options.height, mesh.getNumVerts(),
              mesh.getNumFaces());
  return 0;
}

}  // namespace

int RunRender(const std::vector<std::string>& args) {
  RenderOptions options;
  if (!ParseArguments(args, options)) return Usage();
  std::unique_ptr<PluginModule> module;
  // An object without parameters renders as it is.
  SimpleObject* object = NewModuleObject(options.module, &module, false);
  if (!object) return kExitFailure;
  int result = RenderAndWrite(object, options);
  object->DeleteThis();
  return result;
}
