// Materials: `MtlBase` (anything with a name in the material editor),
// `Mtl` (a material a node can carry) and the host's standard material
// `StdMat`, which modules get from NewDefaultStdMat.
#pragma once

#include "animatable.h"

const SClass_ID MaterialClass = 0xC00;
const Class_ID stdMatClassID(0x2, 0);

// A colour of three channels, each 0 to 1.
class ColorRGB {
 public:
  float r = 0.0f, g = 0.0f, b = 0.0f;
  ColorRGB() = default;
  ColorRGB(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
  ColorRGB(double r_, double g_, double b_) : r(float(r_)), g(float(g_)), b(float(b_)) {}
  ColorRGB(int r_, int g_, int b_) : r(float(r_)), g(float(g_)), b(float(b_)) {}
  bool operator==(const ColorRGB& c) const { return r == c.r && g == c.g && b == c.b; }
  bool operator!=(const ColorRGB& c) const { return !(*this == c); }
};

class HOST3D_API MtlBase : public ReferenceTarget {
 public:
  void SetName(CStr name) { name_ = name; }
  const CStr& GetName() const { return name_; }

 private:
  CStr name_;
};

class HOST3D_API Mtl : public MtlBase {
 public:
  SClass_ID SuperClassID() override;
};

// The standard material's settings. Which properties the numbered setters
// change is decided here once: colour 1 ambient, colour 2 diffuse, colour 3
// specular; amount 1 shininess, amount 2 shininess strength, amount 3
// opacity (1 opaque, 0 fully transparent). The stand-in's material does not
// animate: a value set at any time holds at every time.
class HOST3D_API StdMat : public Mtl {
 public:
  Class_ID ClassID() override;
  ReferenceTarget* Clone(RemapDir& remap) override;

  virtual void SetMaterialColor1(ColorRGB color, SceneTime t);
  virtual void SetMaterialColor2(ColorRGB color, SceneTime t);
  virtual void SetMaterialColor3(ColorRGB color, SceneTime t);
  virtual void SetMaterialAmount1(float amount, SceneTime t);
  virtual void SetMaterialAmount2(float amount, SceneTime t);
  virtual void SetMaterialAmount3(float amount, SceneTime t);
  virtual ColorRGB GetMaterialColor1(SceneTime t);
  virtual ColorRGB GetMaterialColor2(SceneTime t);
  virtual ColorRGB GetMaterialColor3(SceneTime t);
  virtual float GetMaterialAmount1(SceneTime t);
  virtual float GetMaterialAmount2(SceneTime t);
  virtual float GetMaterialAmount3(SceneTime t);

 private:
  ColorRGB colors_[3] = {ColorRGB(0.588f, 0.588f, 0.588f), ColorRGB(0.588f, 0.588f, 0.588f),
                         ColorRGB(0.9f, 0.9f, 0.9f)};
  float amounts_[3] = {0.25f, 0.05f, 1.0f};
};

// A new standard material with the host's defaults and no name. The host
// keeps every material it makes for as long as it runs (its material
// library), so a module may hand the material to any number of nodes and
// never frees it.
HOST3D_API StdMat* NewDefaultStdMat();
