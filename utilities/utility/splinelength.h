// The spline length meter: each shape node picked in a viewport shows the
// length of its first curve on the page and becomes the selected node; the
// pick mode stays until the user ends it.
#pragma once

#include "utilityframe.h"

const Class_ID SplineLengthClassID(0x8AB00000, 0x8AB00001);

class SplineLengthUtility : public UtilityFrame {
 public:
  // Shows the length of node's first curve at time 0, selects the node as
  // one undo step and redraws; always 0, so picking goes on.
  int MeasureSplineLength(IObjParam* ip, INode* node);

  // Empties the status field (while the page is open).
  void ClearLength();

  ICustButton* pickButton = nullptr;
  ICustButton* lengthStatus = nullptr;

 protected:
  int PageTemplate() override;
  DLGPROC PageProc() override;
  const char* PageTitle() override;
  void SetUpPage(HWND window) override;
  void ReleasePage() override;
  void PageCommand(int id) override;
};

INT_PTR CALLBACK SplineLengthDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
