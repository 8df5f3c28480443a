/*
 * StdMat keeps three colours and three amounts, set and read by numbered accessors that ignore the
 * time. Every material comes from NewDefaultStdMat, which stores it in a library owned for the
 * whole process. Clone makes another library material with the same name, colours and amounts.
 */
#include "stdmat.h"

#include <memory>
#include <vector>

namespace {

// The host's material library: every material made lives until the host
// library is unloaded, whatever nodes or modules still point at it.
std::vector<std::unique_ptr<StdMat>>& Library() {
  // A function-local static is made on first use, so materials can be created from any other
  // static's setup.
  static std::vector<std::unique_ptr<StdMat>> materials;
  return materials;
}

}  // namespace

SClass_ID Mtl::SuperClassID() { return MaterialClass; }

Class_ID StdMat::ClassID() { return stdMatClassID; }

ReferenceTarget* StdMat::Clone(RemapDir&) {
  // The clone is owned by the library like any other material, so callers must not delete it.
  StdMat* copy = NewDefaultStdMat();
  copy->SetName(GetName());
  for (int i = 0; i < 3; ++i) {
    copy->colors_[i] = colors_[i];
    copy->amounts_[i] = amounts_[i];
  }
  return copy;
}

void StdMat::SetMaterialColor1(ColorRGB color, SceneTime) { colors_[0] = color; }
void StdMat::SetMaterialColor2(ColorRGB color, SceneTime) { colors_[1] = color; }
void StdMat::SetMaterialColor3(ColorRGB color, SceneTime) { colors_[2] = color; }
void StdMat::SetMaterialAmount1(float amount, SceneTime) { amounts_[0] = amount; }
void StdMat::SetMaterialAmount2(float amount, SceneTime) { amounts_[1] = amount; }
void StdMat::SetMaterialAmount3(float amount, SceneTime) { amounts_[2] = amount; }
ColorRGB StdMat::GetMaterialColor1(SceneTime) { return colors_[0]; }
ColorRGB StdMat::GetMaterialColor2(SceneTime) { return colors_[1]; }
ColorRGB StdMat::GetMaterialColor3(SceneTime) { return colors_[2]; }
float StdMat::GetMaterialAmount1(SceneTime) { return amounts_[0]; }
float StdMat::GetMaterialAmount2(SceneTime) { return amounts_[1]; }
float StdMat::GetMaterialAmount3(SceneTime) { return amounts_[2]; }

StdMat* NewDefaultStdMat() {
  Library().push_back(std::make_unique<StdMat>());
  // The pointer stays valid as the vector grows, since only the unique_ptrs move, not the
  // materials.
  return Library().back().get();
}
