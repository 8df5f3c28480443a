// What the object modules' tests share: a fixture that loads an object
// module and makes objects through its descriptor as the host does, reads
// of block values, the stand-in viewport's screen points, the texts a
// rollup shows, and saved objects written by an encoder of the tests' own.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "creation.h"
#include "custcont.h"
#include "interface.h"
#include "ioapi.h"
#include "mesh.h"
#include "object.h"
#include "plugapi.h"
#include "standin/uiscript.h"
#include "standin/windows_state.h"
#include "viewexp.h"

// Tag gives the module's file name: static constexpr const char* file.
template <class Tag>
class ObjectModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    module = PluginModule::Load(std::string(MODULE_DIR) + "/" + Tag::file, &error);
    ASSERT_TRUE(module) << error;
    descriptor = module->ClassDesc(0);
    ASSERT_NE(descriptor, nullptr);
  }
  static void TearDownTestSuite() { module.reset(); }

  // What the host reads of the module and of an object of its class.
  struct Identity {
    const char* description;
    ULONG version;
    const char* classTitle;
    const char* category;
    Class_ID classId;
    const char* objectTitle;  // also the class name an object reports
  };
  void ExpectIdentity(const Identity& id) {
    EXPECT_STREQ(module->Description(), id.description);
    EXPECT_EQ(module->Version(), id.version);
    EXPECT_EQ(module->NumberClasses(), 1);
    EXPECT_EQ(module->ClassDesc(1), nullptr);
    EXPECT_EQ(module->ClassDesc(-1), nullptr);
    EXPECT_EQ(descriptor->IsUserVisible(), 1);
    EXPECT_STREQ(descriptor->ClassTitle(), id.classTitle);
    EXPECT_STREQ(descriptor->CategoryName(), id.category);
    EXPECT_EQ(descriptor->SuperClassID(), GeometryClass);
    EXPECT_TRUE(descriptor->ClassID() == id.classId);
    SimpleObject* object = NewObject();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->ClassID() == id.classId);
    EXPECT_EQ(object->SuperClassID(), GeometryClass);
    EXPECT_STREQ(object->ObjectTitle(), id.objectTitle);
    CStr name;
    object->QueryClassName(name);
    EXPECT_STREQ(name, id.objectTitle);
  }

  // The module's entry routine, as the loader finds it.
  typedef BOOL(WINAPI* DllMainProc)(HINSTANCE, DWORD, LPVOID);
  static DllMainProc Entry() {
    return reinterpret_cast<DllMainProc>(reinterpret_cast<void (*)()>(GetProcAddress(module->Handle(), "DllMain")));
  }

  // Loads the module afresh (its statics start over): its entry routine
  // initialises the custom controls once, the common controls commonControls
  // times (0 or 1), and neither again at a thread attach or detach.
  static void ExpectControlsInitialisedOnce(int commonControls) {
    module.reset();
    int custom = InitCustomControlsTotal(), common = standin::InitCommonControlsCalls();
    SetUpTestSuite();
    EXPECT_EQ(InitCustomControlsTotal() - custom, 1);
    EXPECT_EQ(standin::InitCommonControlsCalls() - common, commonControls);
    DllMainProc entry = Entry();
    ASSERT_NE(entry, nullptr);
    custom = InitCustomControlsTotal(), common = standin::InitCommonControlsCalls();
    EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_ATTACH, nullptr));
    EXPECT_TRUE(entry(module->Handle(), DLL_THREAD_DETACH, nullptr));
    EXPECT_EQ(InitCustomControlsTotal() - custom, 0);
    EXPECT_EQ(standin::InitCommonControlsCalls() - common, 0);
  }

  // A new object from the descriptor, freed by the fixture.
  SimpleObject* NewObject() {
    SimpleObject* object = FreshObject();
    if (object) made_.push_back(object);
    return object;
  }
  // A new object the test (or the host it hands it to) frees.
  SimpleObject* FreshObject() {
    return dynamic_cast<SimpleObject*>(static_cast<Animatable*>(descriptor->NewInstance(FALSE)));
  }
  // The object saved as the host saves a scene, then loaded into a new
  // object of the fixture's; null, with a failure, when either step fails.
  SimpleObject* SavedAndLoaded(SimpleObject* object) {
    ISave isave;
    IOResult saved = SaveReferenceMaker(&isave, object);
    EXPECT_EQ(saved, IoOk);
    if (saved != IoOk) return nullptr;
    SimpleObject* loaded = NewObject();
    ILoad iload(isave.Bytes());
    std::string error;
    IOResult read = LoadReferenceMaker(&iload, loaded, &error);
    EXPECT_EQ(read, IoOk) << error;
    return read == IoOk ? loaded : nullptr;
  }
  void TearDown() override {
    for (SimpleObject* object : made_) object->DeleteThis();
    made_.clear();
  }

  static std::unique_ptr<PluginModule> module;
  static PluginClassDescriptor* descriptor;

 private:
  std::vector<SimpleObject*> made_;
};

template <class Tag>
std::unique_ptr<PluginModule> ObjectModuleTest<Tag>::module;
template <class Tag>
PluginClassDescriptor* ObjectModuleTest<Tag>::descriptor = nullptr;

inline float FloatAt(SimpleObject* object, int index, SceneTime t = 0) {
  float value = -12345.0f;
  Interval valid = AlwaysValid;
  EXPECT_TRUE(object->paramBlock->ReadValue(index, t, value, valid)) << index;
  return value;
}

inline int IntAt(SimpleObject* object, int index, SceneTime t = 0) {
  int value = -12345;
  Interval valid = AlwaysValid;
  EXPECT_TRUE(object->paramBlock->ReadValue(index, t, value, valid)) << index;
  return value;
}

// One entry of an object's block as the object describes it.
struct BlockEntry {
  const char* name;
  int type;
  float value;  // the default, also for an int entry
  ParamDimension* dim;
};

// The object's block has this version and these entries, in order: type,
// id equal to the index, animatable, default, name and dimension; an index
// past them or below 0 has the name "" and defaultDim.
inline void ExpectBlockEntries(SimpleObject* object, DWORD version, const std::vector<BlockEntry>& entries) {
  IParamBlock* block = object->paramBlock;
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->GetVersion(), version);
  ASSERT_EQ(block->NumParams(), int(entries.size()));
  for (int i = 0; i < int(entries.size()); ++i) {
    const BlockEntry& e = entries[size_t(i)];
    EXPECT_EQ(block->GetParameterType(i), e.type) << e.name;
    EXPECT_EQ(block->GetDesc(i).id, DWORD(i)) << e.name;
    EXPECT_TRUE(block->GetDesc(i).animatable) << e.name;
    float value = e.type == ParamInt ? float(IntAt(object, i)) : FloatAt(object, i);
    EXPECT_EQ(value, e.value) << e.name;
    EXPECT_STREQ(object->ParameterName(i), e.name);
    EXPECT_STREQ(block->GetParamName(i), e.name);
    EXPECT_EQ(object->ParameterDimension(i), e.dim) << e.name;
  }
  for (int i : {int(entries.size()), -1}) {
    EXPECT_STREQ(object->ParameterName(i), "");
    EXPECT_EQ(object->ParameterDimension(i), defaultDim);
  }
}

// The corners of a face, to compare as one value.
inline std::vector<DWORD> Corners(const Face& face) { return {face.v[0], face.v[1], face.v[2]}; }

// The normal of a face as it winds (not made unit length).
inline Point3 FaceNormal(const Mesh& mesh, const Face& face) {
  const Point3& a = mesh.verts[face.v[0]];
  return CrossProd(mesh.verts[face.v[1]] - a, mesh.verts[face.v[2]] - a);
}

// An OBJ file that host3d wrote holds exactly the mesh: the same floats
// (%.9g gives each back) and the same corners, counted from 1.
inline void ExpectObjHoldsMesh(const std::string& path, const Mesh& mesh) {
  std::ifstream in(path);
  std::vector<Point3> verts;
  std::vector<std::vector<DWORD>> faces;
  for (std::string line; std::getline(in, line);) {
    Point3 v;
    unsigned a, b, c;
    if (std::sscanf(line.c_str(), "v %f %f %f", &v.x, &v.y, &v.z) == 3) verts.push_back(v);
    if (std::sscanf(line.c_str(), "f %u %u %u", &a, &b, &c) == 3) faces.push_back({a - 1, b - 1, c - 1});
  }
  EXPECT_EQ(verts, mesh.verts);
  ASSERT_EQ(faces.size(), mesh.faces.size());
  for (size_t f = 0; f < faces.size(); ++f) EXPECT_EQ(faces[f], Corners(mesh.faces[f])) << f;
}

// The screen point of world point (x, y) in the stand-in's top viewport.
inline IPoint2 Screen(int x, int y) { return IPoint2(320 + x, 240 - y); }

// The texts of a dialog's static controls, in their order.
inline std::vector<std::string> StaticTexts(HWND dialog) {
  std::vector<std::string> texts;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = "";
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) != "Static") continue;
    char text[128] = "";
    GetWindowTextA(child, text, sizeof text);
    texts.push_back(text);
  }
  return texts;
}

// The user types text into control id of a rollup and presses Enter.
inline void TypeInto(HWND rollup, int id, const std::string& text) {
  standin::StartScript(standin::Script().Type(id, text).Key("enter"));
  standin::RunScript(rollup);
  EXPECT_EQ(standin::FinishScript(), "");
}

// The text a control of a dialog shows.
inline std::string ControlText(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Creating objects of a module's class as the host does, for a Module
// fixture made from ObjectModuleTest: object_ is made fresh for each test
// and owned by the host while it creates it (an abort frees it).
template <class Module>
class ObjectCreationTest : public Module {
 protected:
  void SetUp() override { object_ = this->FreshObject(); }
  void TearDown() override {
    if (ip_.CreatedObject()) ip_.EndCreation(EndEditRemoveUI);
    if (object_) object_->DeleteThis();
    Module::TearDown();
  }

  // The host's mouse creation of object_.
  int Create(const std::vector<IPoint2>& points, int flags = 0) {
    ip_.BeginCreation(object_);
    int result = ip_.CreateWithMouse(points, flags);
    if (result == CreationAbort) object_ = nullptr;  // the host freed it
    return result;
  }

  // Creations from fresh objects, one a case, in order until the first that
  // stops: the clicks go to (0, 0), then to second and the points after.
  // An aborted creation leaves no object; the one that stops is committed.
  struct ClickCase {
    IPoint2 second;
    int result;
  };
  void ExpectCreationResults(const std::vector<ClickCase>& cases, const std::vector<IPoint2>& after = {}) {
    for (const ClickCase& c : cases) {
      if (!object_) object_ = this->FreshObject();
      std::vector<IPoint2> points = {Screen(0, 0), c.second};
      points.insert(points.end(), after.begin(), after.end());
      EXPECT_EQ(Create(points), c.result) << c.second.x << "," << c.second.y;
      if (c.result == CreationStop) {
        EXPECT_EQ(ip_.CommitCount(), 1);
        EXPECT_EQ(object_->animFlags & AnimFlagBeingCreated, 0u);
        break;
      }
      EXPECT_EQ(ip_.CreatedObject(), nullptr);
    }
  }

  // Drives object_'s callback directly, as the host's driver would.
  int Mouse(int msg, int point, IPoint2 m, int flags = 0) {
    return object_->CreationHandler()->HandleMouse(&viewport_, msg, point, flags, m, tm_);
  }

  // The user works the rollup with this title by the script.
  void Run(const char* rollup, const standin::Script& script) {
    HWND window = ip_.FindRollup(rollup);
    ASSERT_NE(window, nullptr) << rollup;
    standin::StartScript(script);
    standin::RunScript(window);
    EXPECT_EQ(standin::FinishScript(), "");
  }
  std::string TextOf(const char* rollup, int id) { return ControlText(ip_.FindRollup(rollup), id); }

  IObjParam ip_;
  ViewExp viewport_;
  Matrix3 tm_;
  SimpleObject* object_ = nullptr;
};

// One entry of a saved block: its type, id and constant value.
struct SavedEntry {
  int type;  // ParamFloat or ParamInt
  DWORD id;
  float value;
};

// A saved object of class id whose reference 0 is a block of this version
// and layout, in the host's chunk form: each chunk a 16-bit id and a 32-bit
// length, little-endian, then its payload.
class SavedObject {
 public:
  SavedObject(Class_ID id, DWORD version, const std::vector<SavedEntry>& entries) {
    Begin(0x2000);
    ClassChunk(id.PartA(), id.PartB(), GeometryClass);
    Begin(0x2002);
    End();
    Begin(0x2003);
    U32(0);
    Begin(0x2000);
    ClassChunk(0x8, 0, 0x8);
    Begin(0x2002);
    Begin(0x0100);
    U32(version);
    U32(DWORD(entries.size()));
    for (const SavedEntry& e : entries) {
      U32(DWORD(e.type));
      U32(e.id);
      U32(1);
    }
    End();
    Begin(0x0110);
    for (const SavedEntry& e : entries) {
      if (e.type == ParamInt)
        U32(DWORD(int(e.value)));
      else
        F32(e.value);
      U32(0);  // no keys
    }
    End();
    End();
    End();
    End();
    End();
  }
  std::vector<BYTE> bytes;

 private:
  void ClassChunk(DWORD a, DWORD b, DWORD superClass) {
    Begin(0x2001);
    U32(a);
    U32(b);
    U32(superClass);
    End();
  }
  void Begin(WORD id) {
    open_.push_back(bytes.size());
    bytes.push_back(BYTE(id));
    bytes.push_back(BYTE(id >> 8));
    U32(0);
  }
  void End() {
    size_t start = open_.back();
    open_.pop_back();
    DWORD length = DWORD(bytes.size() - start - 6);
    for (int i = 0; i < 4; ++i) bytes[start + 2 + i] = BYTE(length >> (8 * i));
  }
  void U32(DWORD v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(BYTE(v >> (8 * i)));
  }
  void F32(float f) {
    DWORD v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  std::vector<size_t> open_;
};
