// Node picking: a module hands the host a pick mode; while it runs, the host
// asks it to hit-test the mouse position over viewports, lets it accept a
// click, and tells it when the mode starts and ends. The host calls the
// operations in this order of their table.
#pragma once

#include <windows.h>

#include "host3dtypes.h"

class INode;
class IObjParam;
class ViewExp;

// Which nodes a pick mode admits.
class NodePickFilter {
 public:
  virtual int Accepts(INode* node) = 0;

 protected:
  ~NodePickFilter() = default;
};

class NodePickMode {
 public:
  // 1 when there is a node to pick at the mouse point.
  virtual int HitTest(IObjParam* ip, HWND viewport, ViewExp* vpt, IPoint2 point, int flags) = 0;
  // The click: 1 ends the mode, 0 keeps it.
  virtual int AcceptPick(IObjParam* ip, ViewExp* vpt) = 0;
  // A right click: 1 ends the mode.
  virtual int RightButtonPressed(IObjParam*, ViewExp*) { return 0; }
  virtual void ModeStarted(IObjParam*) {}
  virtual void ModeEnded(IObjParam*) {}
  virtual HCURSOR IdleCursor(IObjParam*) { return nullptr; }
  virtual HCURSOR HoverCursor(IObjParam*) { return nullptr; }
  virtual NodePickFilter* NodeFilter() { return nullptr; }

 protected:
  ~NodePickMode() = default;
};
