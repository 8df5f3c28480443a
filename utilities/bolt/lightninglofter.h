// The lightning lofter: lofts a picked shape node and every shape node
// below it into tubes that taper from the picked node's radii towards the
// tips, linked as the picked hierarchy is, and rebuilds them whenever a
// setting changes while the page is open.
#pragma once

#include "animatable.h"
#include "stdmat.h"
#include "utilityframe.h"

const Class_ID LightningLofterClassID(0x478C24C9, 0x68F208C8);

// Room for the tubes of the generations since the page opened.
const int TubeListSize = 254;

// The utility holds the nodes it works on (the source node, the root tube
// and the recorded tubes) as references, so that a node the user deletes is
// cleared from its fields instead of being used by the next regeneration.
// It never frees a node through them.
class LightningLofterUtility : public UtilityFrame, public ReferenceMaker {
 public:
  ~LightningLofterUtility() override;

  // A pick: lofts node's hierarchy and tells the user when the tube list
  // stopped it. Regenerations, one per spinner change, stop silently.
  void LoftPicked(INode* node);
  // Lofts node's hierarchy as the current generation (root tube green),
  // in the usual order until the tube list is full.
  void GenerateLofts(INode* node);
  // Removes every recorded tube from the scene.
  void DeleteLofts();
  // The recorded tubes go and the source node's are built again.
  void RegenerateLofts();
  // Gives the material to node and to every node below it.
  void AssignMaterialTree(INode* node);
  // The tube of node (yellow) with the tubes of its shape children linked
  // below it, or null when node's object is no shape.
  INode* LoftBranch(INode* node, float startRadius, float endRadius);

  // Page actions.
  void ReadSettings();
  void MakeTransparent();
  // A spinner changed: the settings are read back and the current
  // generation, if any, is built again with them.
  void SettingsChanged();

  // The utility is static: nothing to free.
  void DeleteThis() override {}
  int NumRefs() override;
  RefTargetHandle GetReference(int i) override;
  void SetReference(int i, RefTargetHandle target) override;

  ICustButton* pickButton = nullptr;
  float radius1 = 1.0f;
  float radius2 = 1.0f;
  INode* rootTube = nullptr;
  INode* sourceNode = nullptr;
  StdMat* material = nullptr;
  float falloff = 3.0f;
  int tubeCount = 0;
  INode* tubeList[TubeListSize] = {};
  int geomId = 49;

 protected:
  int PageTemplate() override;
  DLGPROC PageProc() override;
  const char* PageTitle() override;
  // Makes the "Transparent" material the first time the page opens.
  void OpenPage() override;
  // Ends the generation: the tubes stay in the scene, unrecorded.
  void ClosePage() override;
  void SetUpPage(HWND window) override;
  void ReleasePage() override;
  void PageCommand(int id) override;

 private:
  // Points reference `which` at node (or clears it) without freeing anything.
  void Watch(int which, INode* node);
  // Clears the source node, the root tube and the tube list.
  void ForgetNodes();
  // Tubes begun by LoftBranch and not yet recorded (their children come
  // first).
  int tubesUnderWay_ = 0;
  // Whether the last generation left tubes out for want of room.
  bool stoppedAtFullList_ = false;
};

INT_PTR CALLBACK LightningLofterDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
