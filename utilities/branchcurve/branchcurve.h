// The fractal spline tree generator: grows a tree of noisy spline branches
// from a picked shape, each branch a node linked below the branch it grows
// from.
#pragma once

#include "utilityframe.h"

const Class_ID FractalSplineClassID(0x33CD3342, 0x2BE57CA0);

// Largest number of branches one generation makes. A tree's size grows as a
// power of the branch depth (depth 10 with 25 sub-branches would ask for
// billions of nodes), so a larger tree is refused before anything is built.
const long TreeNodeBudget = 10000;

class FractalSplineUtility : public UtilityFrame {
 public:
  FractalSplineUtility();

  // Builds one tree from the reference node.
  void GenerateFromReference(INode* reference);
  // The branch from start to end at depth (1 for the root) with its
  // sub-branches, or null when depth is past the branch depth setting.
  INode* BuildBranch(Point3 start, Point3 end, int depth, Matrix3 transform);

  // Page actions.
  void ReadSettings();
  void NewSeed();

  float noisePercent = 35.0f;
  float turbulence = 0.5f;
  int branchDepth = 3;
  int subBranches = 3;
  int detail = 15;
  float branchSize = 0.4f;
  int seed = 0;
  ICustButton* pickButton = nullptr;

 protected:
  int PageTemplate() override;
  DLGPROC PageProc() override;
  const char* PageTitle() override;
  void SetUpPage(HWND window) override;
  void ReleasePage() override;
  void PageCommand(int id) override;

 private:
  // The number of branches the settings would grow, drawing the numbers the
  // generation will draw; stops counting past the budget.
  long CountBranches(int depth);
};

INT_PTR CALLBACK FractalSplineDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
