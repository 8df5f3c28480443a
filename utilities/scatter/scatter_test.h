// What the scatter tests share: the module loaded as the host loads it, a
// scene with meshes of the test's own, and the page driven by UI scripts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "inode.h"
#include "interface.h"
#include "plugapi.h"
#include "resources/resource.h"
#include "scatter.h"
#include "standin/uiscript.h"
#include "utilapi.h"
#include "utilitytesting.h"

namespace scattertest {

// A mesh object of the test: the triangles it is given, each face with its
// smoothing groups.
class TestMesh : public SimpleObject {
 public:
  TestMesh(std::vector<Point3> verts, std::vector<std::vector<int>> faces, DWORD smGroup = 1)
      : verts_(std::move(verts)), faces_(std::move(faces)), smGroup_(smGroup) {}
  Class_ID ClassID() override { return Class_ID(0x7E57, 1); }
  void GenerateMesh(SceneTime) override {
    meshCache.setNumVerts(int(verts_.size()));
    for (size_t i = 0; i < verts_.size(); ++i) meshCache.setVert(int(i), verts_[i]);
    meshCache.setNumFaces(int(faces_.size()));
    for (size_t i = 0; i < faces_.size(); ++i) {
      meshCache.faces[i].setVerts(faces_[i][0], faces_[i][1], faces_[i][2]);
      meshCache.faces[i].setSmGroup(smGroup_);
    }
    meshCache.InvalidateGeomCache();
    meshValidity = AlwaysValid;
  }
  ReferenceTarget* Clone(RemapDir&) override { return new TestMesh(verts_, faces_, smGroup_); }

 private:
  std::vector<Point3> verts_;
  std::vector<std::vector<int>> faces_;
  DWORD smGroup_;
};

// One triangle in the plane z = 0.
inline TestMesh* Triangle(Point3 a = Point3(0, 0, 0), Point3 b = Point3(30, 0, 0), Point3 c = Point3(0, 30, 0)) {
  return new TestMesh({a, b, c}, {{0, 1, 2}});
}

// The generator the module draws from, starting where a freshly loaded
// module starts.
class Draws {
 public:
  int Next() {
    x_ = x_ * 214013u + 2531011u;
    return int((x_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t x_ = 1;
};

// The host with a cancel button the test presses: CancelRequested answers
// yes from the check numbered cancelAt (0 the first) until the request is
// cleared.
class CancellingHost : public IObjParam {
 public:
  BOOL CancelRequested() override {
    if (checks++ == cancelAt) SetCancelRequest(TRUE);
    return IObjParam::CancelRequested();
  }
  int cancelAt = -1;
  int checks = 0;
};

class ScatterModule : public UtilityPageTest<CancellingHost> {
 protected:
  ScatterModule() : UtilityPageTest("scatter.dlu", "Scatter Main") {}
  void SetUp() override {
    UtilityPageTest::SetUp();
    scatter_ = static_cast<ScatterUtility*>(utility_);
  }

  INode* AddNode(const char* name, Object* object, Point3 at = Point3()) {
    INode* node = ip_.NewNodeForObject(object);
    node->AssignName(name);
    Matrix3 tm;
    tm.SetTrans(at);
    node->SetTransform(0, tm);
    return node;
  }
  // A small marker far from the emitters, to be the scatter object.
  INode* AddMarker(const char* name = "Marker") {
    return AddNode(name, Triangle(Point3(0, 0, 0), Point3(4, 0, 0), Point3(0, 4, 0)), Point3(250, 200, 0));
  }

  standin::Script Picks(const std::string& scatterObject = "Marker", const std::string& emitter = "Emitter") {
    return standin::Script()
        .Click(IDC_PICK_SCATTER_OBJECT)
        .Line("pick " + scatterObject)
        .Click(IDC_PICK_EMITTER)
        .Line("pick " + emitter);
  }
  // The nodes the last applies made, in the order they were made.
  std::vector<INode*> Copies() {
    std::vector<INode*> copies;
    for (int i = 0; i < ip_.GetRootNode()->ChildCount(); ++i) {
      INode* node = ip_.GetRootNode()->ChildAt(i);
      if (std::string(node->GetName()).compare(0, 7, "Scatter") == 0) copies.push_back(node);
    }
    return copies;
  }

  ScatterUtility* scatter_ = nullptr;
};

}  // namespace scattertest
