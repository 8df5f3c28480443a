// The scatter utility: places copies of one scene object (the scatter
// object) at points of another object's render mesh (the emitter). The
// page picks the two nodes, sets the count, how points are made and chosen,
// the offset ranges and the copy method; "Apply" builds the point table and
// makes the new nodes.
#pragma once

#include "pointtable.h"
#include "tab.h"
#include "utilityframe.h"

const Class_ID ScatterClassID(0x2D4D0412, 0x02C91840);

// The offset spinners, in the order of the utility's fields: each range as
// from and to, along x, y and z.
enum OffsetSpinner {
  TranslateXFrom,
  TranslateXTo,
  TranslateYFrom,
  TranslateYTo,
  TranslateZFrom,
  TranslateZTo,
  RotateXFrom,
  RotateXTo,
  RotateYFrom,
  RotateYTo,
  RotateZFrom,
  RotateZTo,
  ScaleXFrom,
  ScaleXTo,
  ScaleYFrom,
  ScaleYTo,
  ScaleZFrom,
  ScaleZTo,
  OffsetSpinnerCount
};

class ScatterUtility : public UtilityFrame {
 public:
  ~ScatterUtility();

  // Page actions.
  void SetUpControls(HWND window);
  void ReleaseControls();
  // The pick of one of the two modes: the node (which: 0 the emitter, 1 the
  // scatter object) and its name in the status.
  void KeepPick(int which, INode* node);
  // "Apply": the point table from the emitter's render mesh, then the copies.
  void ApplyScatter();

  // Table building, in the emitter's object space.
  void EmptyPointTable();
  void AddScatterPoint(Point3 position, Point3 normal);
  void TessellateFace(Point3 p0, Point3 n0, Point3 p1, Point3 n1, Point3 p2, Point3 n2, int depth);
  int PointCount() const { return pointTable ? pointTable->count : 0; }
  ScatterPoint* Points() { return static_cast<ScatterPoint*>(TBRecords(pointTable)); }

  ICustButton* emitterButton = nullptr;
  ICustButton* scatterButton = nullptr;
  ICustButton* applyButton = nullptr;
  ISpinnerControl* countSpinner = nullptr;
  ISpinnerControl* depthSpinner = nullptr;
  ISpinnerControl* offsetSpinners[OffsetSpinnerCount] = {};
  ICustStatus* scatterStatus = nullptr;
  ICustStatus* emitterStatus = nullptr;
  INode* emitterNode = nullptr;
  INode* scatterNode = nullptr;
  TabHdr* pointTable = nullptr;
  int useCentroid = 0;
  int useEdges = 0;

 protected:
  int PageTemplate() override;
  DLGPROC PageProc() override;
  const char* PageTitle() override;

 private:
  struct Settings;
  Settings ReadSettings();
  // Copy i of the run: its object, point, offset, turn and scale.
  void MakeCopy(const Settings& settings, const Matrix3& emitterTM, float step, float& f);

  // The positions of pointTable's records.
  PositionIndex pointIndex_;
};

// The vertex's normal: its single one, or the mean of its several.
Point3 AverageVertexNormal(const RVertex& vertex);

INT_PTR CALLBACK ScatterDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
