// The host's loft object (reached by class id, hostclass.h): a mesh swept
// along a path shape, whose cross-sections are shapes placed at positions
// along the path (0 its start, 1 its end). Between two sections the
// section's points are blended linearly, so two circles of different radii
// make a tapering tube.
#pragma once

#include <vector>

#include "object.h"

class ShapeObject;

class HOST3D_API LoftObject : public SimpleObject {
 public:
  LoftObject() = default;
  ~LoftObject() override;

  Class_ID ClassID() override;
  CStr ObjectTitle() override;
  ReferenceTarget* Clone(RemapDir& remap) override;
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;
  void GenerateMesh(SceneTime t) override;

  // Puts curve 0 of shape at position along the path, moved into place by
  // *tm (the section's plane: x and y across the path, z along it; null for
  // none). The loft copies the matrix and references the shape, which it
  // owns from then on. With replace a section already at position makes
  // way for the new one (and goes when nothing else references it);
  // otherwise both stay. Nonzero on success; 0 for a null shape, a shape
  // without curves or a position outside 0 to 1.
  virtual int SetCrossSectionShape(ShapeObject* shape, float position, Matrix3* tm, BOOL replace);
  // Makes curve 0 of shape the path, which the loft owns from then on; the
  // path it replaces goes. Nonzero on success; 0 for a null shape or a shape
  // without curves.
  virtual int SetPathShape(ShapeObject* shape);
  // The path or sections changed: the mesh is built again when next asked.
  virtual void ShapesChanged();

  ShapeObject* GetPathShape() const { return path_; }
  int SectionCount() const { return int(sections_.size()); }
  ShapeObject* GetSectionShape(int i) const { return sections_[i].shape; }
  float GetSectionPosition(int i) const { return sections_[i].position; }

  // Points sampled around each section, and along each segment of a spline
  // path (a path of another kind is sampled at kPathSamples places).
  static const int kSectionSamples = 16;
  static const int kStepsPerSegment = 5;
  static const int kPathSamples = 32;

 private:
  struct Section {
    ShapeObject* shape;
    float position;
    Matrix3 tm;
  };

  ShapeObject* path_ = nullptr;
  // Ordered by position.
  std::vector<Section> sections_;
};
