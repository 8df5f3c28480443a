// host3d mesh MODULE [Name=value ...] [--time T] [--obj FILE] [--dump FILE]
// [--ray "X,Y,Z DX,DY,DZ"]: makes an instance of the module's procedural
// object, sets parameters at time 0 (by the name the object gives them, or
// #INDEX for any entry), builds its mesh at T and writes it as Wavefront OBJ
// and/or as a plain listing; with --ray it also asks the object where the
// ray from X,Y,Z along DX,DY,DZ (object space) first hits it at T.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "commands.h"
#include "hostfiles.h"
#include "object.h"

namespace {

// Filled by ParseArguments; time stays 0 without --time, and ray is used only when castRay is set.
struct MeshOptions {
  std::string module;
  std::vector<std::string> assignments;
  SceneTime time = 0;
  std::string objFile;
  std::string dumpFile;
  bool castRay = false;
  Ray ray;
};

// The whole text must be a float: "1.5" passes, while "1.5x" fails. The empty check is needed
// because strtof leaves end at the start of "", which is the terminator and would pass.
bool ParseFloat(const std::string& text, float& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtof(text.c_str(), &end);
  return *end == '\0';
}

// Needs two commas: "1,2,3" gives x=1, y=2, z=3. "1,2" has no second comma and fails, and
// "1,2,3,4" fails because z's text "3,4" is no whole float.
bool ParsePoint(const std::string& text, Point3& point) {
  size_t first = text.find(','), second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return false;
  return ParseFloat(text.substr(0, first), point.x) &&
         ParseFloat(text.substr(first + 1, second - first - 1), point.y) &&
         ParseFloat(text.substr(second + 1), point.z);
}

// "X,Y,Z DX,DY,DZ": the ray's origin and direction.
bool ParseRay(const std::string& text, Ray& ray) {
  // Only the first blank splits the text, so "0,0,5 0,0,-1" gives origin (0,0,5) and direction
  // (0,0,-1).
  size_t blank = text.find(' ');
  return blank != std::string::npos && ParsePoint(text.substr(0, blank), ray.p) &&
         ParsePoint(text.substr(blank + 1), ray.dir);
}

int Usage() {
  std::fprintf(stderr,
               "usage: host3d mesh MODULE [Name=value ...] [--time T] [--obj FILE] [--dump FILE] "
               "[--ray \"X,Y,Z DX,DY,DZ\"]\n");
  return kExitUsage;
}

// Fills options; false for a command line the command does not understand.
bool ParseArguments(const std::vector<std::string>& args, MeshOptions& options) {
  // Options may come in any order. The first bare word is the module, and each later bare word
  // must contain '=' to be kept as an assignment.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that ends the line without its value makes the whole line fail.
    bool hasValue = i + 1 < args.size();
    if (arg == "--time") {
      if (!hasValue || !ParseNumber(args[++i], INT32_MIN, INT32_MAX, &options.time)) return false;
    } else if (arg == "--obj") {
      if (!hasValue) return false;
      options.objFile = args[++i];
    } else if (arg == "--dump") {
      if (!hasValue) return false;
      options.dumpFile = args[++i];
    } else if (arg == "--ray") {
      if (!hasValue || !ParseRay(args[++i], options.ray)) return false;
      options.castRay = true;
    } else if (arg.compare(0, 2, "--") == 0) {
      return false;
    } else if (options.module.empty()) {
      options.module = arg;
    } else if (arg.find('=') != std::string::npos) {
      options.assignments.push_back(arg);
    } else {
      return false;
    }
  }
  // Without a module even an otherwise valid line fails.
  return !options.module.empty();
}

// The block index of a parameter named by the object, or given as #INDEX.
int IndexOf(IParamBlock* block, const std::string& name) {
  int index;
  // An #INDEX is not range-checked here; AssignParameter checks it against NumParams. A lone "#"
  // is looked up as a name.
  if (name.size() > 1 && name[0] == '#') return ParseNumber(name.substr(1), 0, INT32_MAX, &index) ? index : -1;
  for (int i = 0; i < block->NumParams(); ++i)
    if (name == block->GetParamName(i).data()) return i;
  return -1;
}

}  // namespace

// Splits at the first '=', so "Radius=2=3" names Radius with the value text "2=3", which then
// fails to parse. Values always go in at time 0, whatever --time says.
bool AssignParameter(IParamBlock* block, const std::string& assignment) {
  size_t equals = assignment.find('=');
  std::string name = assignment.substr(0, equals), text = assignment.substr(equals + 1);
  int index = IndexOf(block, name);
  if (index < 0 || index >= block->NumParams()) {
    std::fprintf(stderr, "host3d: the object has no parameter \"%s\"\n", name.c_str());
    return false;
  }
  int whole;
  float value;
  Point3 point;
  bool ok = false;
  // Only int, float and Point3 parameters are handled; any other type leaves ok false and is
  // reported as an unfitting value.
  switch (block->GetParameterType(index)) {
    case ParamInt:
      // PutValue's result counts too, so a value the block refuses fails like a malformed one.
      ok = ParseNumber(text, INT32_MIN, INT32_MAX, &whole) && block->PutValue(index, 0, whole);
      break;
    case ParamFloat:
      ok = ParseFloat(text, value) && block->PutValue(index, 0, value);
      break;
    case ParamPoint3:
      ok = ParsePoint(text, point) && block->PutValue(index, 0, point);
      break;
  }
  if (!ok) std::fprintf(stderr, "host3d: \"%s\" is not a value for parameter \"%s\"\n", text.c_str(), name.c_str());
  return ok;
}

namespace {

// Faces refer to texture vertices only when every face has a texture face.
void WriteObj(FILE* file, const Mesh& mesh) {
  // OBJ indices start at 1, hence the +1 on every vertex and texture index below: vertex 0 is
  // written as 1.
  for (const Point3& v : mesh.verts) std::fprintf(file, "v %.9g %.9g %.9g\n", v.x, v.y, v.z);
  for (const UVVert& t : mesh.tVerts) std::fprintf(file, "vt %.9g %.9g %.9g\n", t.x, t.y, t.z);
  // A mesh with 4 faces but 3 texture faces, or with no texture vertices, gets plain "f a b c"
  // lines, even though its vt lines are still written.
  bool textured = mesh.getNumTVFaces() == mesh.getNumFaces() && mesh.getNumTVerts() > 0;
  for (int f = 0; f < mesh.getNumFaces(); ++f) {
    const Face& face = mesh.faces[f];
    if (textured) {
      const TVFace& tface = mesh.tvFace[f];
      std::fprintf(file, "f %u/%u %u/%u %u/%u\n", unsigned(face.v[0] + 1), unsigned(tface.t[0] + 1),
                   unsigned(face.v[1] + 1), unsigned(tface.t[1] + 1), unsigned(face.v[2] + 1),
                   unsigned(tface.t[2] + 1));
    } else {
      std::fprintf(file, "f %u %u %u\n", unsigned(face.v[0] + 1), unsigned(face.v[1] + 1), unsigned(face.v[2] + 1));
    }
  }
}

// Unlike OBJ, indices here start at 0, and each line begins with its own index. Face lines add the
// smoothing group, edge visibility bits and material ID.
void WriteDump(FILE* file, const Mesh& mesh) {
  std::fprintf(file, "verts %d\n", mesh.getNumVerts());
  for (int i = 0; i < mesh.getNumVerts(); ++i) {
    const Point3& v = mesh.verts[i];
    std::fprintf(file, "v %d %.9g %.9g %.9g\n", i, v.x, v.y, v.z);
  }
  std::fprintf(file, "faces %d\n", mesh.getNumFaces());
  for (int i = 0; i < mesh.getNumFaces(); ++i) {
    const Face& f = mesh.faces[i];
    std::fprintf(file, "f %d %u %u %u %" PRIu32 " %" PRIu32 " %u\n", i, unsigned(f.v[0]), unsigned(f.v[1]),
                 unsigned(f.v[2]), uint32_t(f.getSmGroup()), uint32_t(f.getEdgeVisBits()), unsigned(f.getMatID()));
  }
  std::fprintf(file, "tverts %d\n", mesh.getNumTVerts());
  for (int i = 0; i < mesh.getNumTVerts(); ++i) {
    const UVVert& t = mesh.tVerts[i];
    std::fprintf(file, "t %d %.9g %.9g %.9g\n", i, t.x, t.y, t.z);
  }
  std::fprintf(file, "tvfaces %d\n", mesh.getNumTVFaces());
  for (int i = 0; i < mesh.getNumTVFaces(); ++i) {
    const TVFace& t = mesh.tvFace[i];
    std::fprintf(file, "tf %d %u %u %u\n", i, unsigned(t.t[0]), unsigned(t.t[1]), unsigned(t.t[2]));
  }
}

bool WriteFile(const std::string& path, const Mesh& mesh, void (*write)(FILE*, const Mesh&)) {
  auto writeMesh = [&](FILE* file) {
    write(file, mesh);
    // The stream's error flag is the writer's only failure signal, so a failed fprintf anywhere
    // makes the whole output fail.
    return std::ferror(file) == 0;
  };
  std::string error;
  if (hostfiles::WriteOutput(path, writeMesh, &error)) return true;
  std::fprintf(stderr, "host3d: %s\n", error.c_str());
  return false;
}

// The ray is in object space. The line shows the value IntersectRay stores in at and the normal it
// reports.
void PrintRayHit(SimpleObject* object, SceneTime t, Ray ray) {
  float at = 0.0f;
  Point3 normal;
  if (object->IntersectRay(t, ray, at, normal))
    std::printf("ray: hit at %.9g normal %.9g %.9g %.9g\n", at, normal.x, normal.y, normal.z);
  else
    std::printf("ray: miss\n");
}

int BuildAndWrite(SimpleObject* object, const MeshOptions& options) {
  // Assignments apply in command-line order, so a later one for the same parameter overrides an
  // earlier one. The first one that fails stops the run before any mesh is built.
  for (const std::string& assignment : options.assignments)
    if (!AssignParameter(object->paramBlock, assignment)) return kExitFailure;
  // The mesh is built once at the given time and shared by both writers and the summary line.
  const Mesh& mesh = object->GetMesh(options.time);
  // OBJ is written before the dump, so a failed OBJ write skips the dump and the summary.
  if (!options.objFile.empty() && !WriteFile(options.objFile, mesh, WriteObj)) return kExitFailure;
  if (!options.dumpFile.empty() && !WriteFile(options.dumpFile, mesh, WriteDump)) return kExitFailure;
  std::printf("verts %d faces %d\n", mesh.getNumVerts(), mesh.getNumFaces());
  if (options.castRay) PrintRayHit(object, options.time, options.ray);
  return 0;
}

}  // namespace

int RunMesh(const std::vector<std::string>& args) {
  MeshOptions options;
  if (!ParseArguments(args, options)) return Usage();
  std::unique_ptr<PluginModule> module;
  SimpleObject* object = NewModuleObject(options.module, &module);
  // NewModuleObject has already printed why no object was made.
  if (!object) return kExitFailure;
  int result = BuildAndWrite(object, options);
  // The object is deleted before module goes out of scope at return, so it never outlives the
  // module that made it.
  object->DeleteThis();
  return result;
}
