// The frame of the utility modules: one static utility object shown as one
// rollup page of the utility panel, a dialog procedure per module driving
// the page's custom controls, and node pick modes with their filters.
//
// A module derives its utility from UtilityFrame (which keeps the panel, the
// interface and the page window, in that order, before the module's own
// fields), its pick modes from UtilityPickMode (or takes
// BuildFromShapePickMode) and, to pick shapes, its filter from ShapeFilter
// (or takes UtilityShapeFilter).
#pragma once

#include <windows.h>

#include "custcont.h"
#include "inode.h"
#include "interface.h"
#include "pickmode.h"
#include "utilapi.h"
#include "viewexp.h"

// The light green of a pressed pick button (0x00BBGGRR).
const COLORREF PickButtonHighlight = 0xC0FFC0;

class UtilityFrame : public UtilityPlugin {
 public:
  // Stores panel and interface, prepares the module (OpenPage) and adds the
  // page: AddRollup with the module handle, template, dialog procedure and
  // title.
  void BeginEditParams(Interface* ip, IUtilityPanel* panel) override;
  // Ends any pick mode, forgets panel and interface, removes the page (the
  // dialog procedure releases its controls on WM_DESTROY), then lets the
  // module clean up (ClosePage).
  void EndEditParams(Interface* ip, IUtilityPanel* panel) override;
  void SelectionChanged(Interface*, IUtilityPanel*) override {}
  // The utility object is static: nothing to free.
  void DeleteThis() override {}

  // What the dialog procedures of the pages with a "Close" button do alike:
  // WM_INITDIALOG sets up the page's controls (SetUpPage) and WM_DESTROY
  // releases them (ReleasePage), both answering TRUE; WM_COMMAND closes the
  // panel for "Close" (id 1), hands any other id to PageCommand and answers
  // TRUE, handled or not. Every other message answers FALSE.
  INT_PTR ClosablePageMessage(HWND window, UINT message, WPARAM wParam);

  IUtilityPanel* utilityPanel = nullptr;
  Interface* ip = nullptr;
  HWND page = nullptr;

 protected:
  virtual int PageTemplate() = 0;
  virtual DLGPROC PageProc() = 0;
  virtual const char* PageTitle() = 0;
  virtual void OpenPage() {}
  virtual void ClosePage() {}
  // For ClosablePageMessage.
  virtual void SetUpPage(HWND) {}
  virtual void ReleasePage() {}
  virtual void PageCommand(int) {}

  ~UtilityFrame() = default;
};

// A pick mode of the frame: hit tests through its filter, ends on a right
// click and shows its pick button pressed while it runs.
class UtilityPickMode : public NodePickMode {
 public:
  int HitTest(IObjParam* ip, HWND viewport, ViewExp* vpt, IPoint2 point, int flags) override;
  // Hands the viewport's closest hit node (null when there is none) to
  // PickNode, whose result ends (1) or keeps (0) the mode.
  int AcceptPick(IObjParam* ip, ViewExp* vpt) override;
  int RightButtonPressed(IObjParam*, ViewExp*) override { return 1; }
  void ModeStarted(IObjParam* ip) override;
  void ModeEnded(IObjParam* ip) override;

 protected:
  virtual int PickNode(IObjParam* ip, INode* node) = 0;
  // The button the mode shows pressed (null while the page is closed).
  virtual ICustButton* PickButton() = 0;
  // The filter the hit test finds nodes through: the mode's own.
  virtual NodePickFilter* HitFilter() { return NodeFilter(); }

  ~UtilityPickMode() = default;
};

// Admits nodes whose object evaluates to a shape at the stored interface's
// current time.
class ShapeFilter : public NodePickFilter {
 public:
  int Accepts(INode* node) override;

 protected:
  // The utility's stored interface (null while the page is closed: time 0).
  virtual Interface* StoredInterface() = 0;

  ~ShapeFilter() = default;
};

// The shape filter of a utility whose one static object is utility.
template <class Utility, Utility& utility>
class UtilityShapeFilter : public ShapeFilter {
 protected:
  Interface* StoredInterface() override { return utility.ip; }
};

// The pick mode of the utilities that build from one picked shape: it
// admits shapes, shows the utility's pickButton pressed, and one pick ends
// it, with or without a node; a picked node goes to the utility's build.
template <class Utility, Utility& utility, void (Utility::*build)(INode*)>
class BuildFromShapePickMode : public UtilityPickMode {
 public:
  NodePickFilter* NodeFilter() override { return &filter_; }

 protected:
  int PickNode(IObjParam*, INode* node) override {
    if (node) (utility.*build)(node);
    return 1;
  }
  ICustButton* PickButton() override { return utility.pickButton; }

 private:
  UtilityShapeFilter<Utility, utility> filter_;
};

// Control setup and release for the pages.
// The pick button: kept pressed while its mode runs, highlighted green.
ICustButton* SetUpPickButton(HWND page, int buttonId);
// A spinner bound to its edit field: range not clamping the value shown,
// drag scale, and the value shown without a change notification.
ISpinnerControl* AttachFloatSpinner(HWND page, int spinnerId, int editId, float minimum, float maximum, float scale,
                                    float value);
ISpinnerControl* AttachIntSpinner(HWND page, int spinnerId, int editId, float minimum, float maximum, float scale,
                                  int value);
// Releases each spinner that is held, once, and clears every handle.
void ReleaseSpinners(ISpinnerControl** spinners, int count);
