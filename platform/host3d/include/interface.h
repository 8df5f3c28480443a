// The host's interface handed to the plug-ins (`Interface`, and `IObjParam`
// while an object is being edited).
//
// How this class grows: `Interface` is one concrete host class. Each area of
// the host adds its operations to its own section below, together with the
// state they need (as private members of that section), and defines them in a
// source file of its own folder (platform/host3d/<area>/interface_<area>.cpp).
// The operations are virtual so that a test can derive from the class to
// watch or answer a call; the host's own behaviour is the base definition.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "host3dexport.h"
#include "host3dtypes.h"

class INode;
class NodePickFilter;
class NodePickMode;
class Object;
class PluginModule;
class ViewExp;

class HOST3D_API Interface {
 public:
  Interface() = default;
  virtual ~Interface();
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // ---- Time (platform/host3d/geom) ----
  // The time slider's position; new hosts start at 0.
  virtual SceneTime CurrentTime();
  virtual void SetCurrentTime(SceneTime t);

  // ---- Command panel rollups (platform/host3d/geom) ----
  // A rollup is a modeless dialog made from the module's template, a child
  // of the command panel (a window the host makes on first use); null when
  // the dialog cannot be made. The pages stay in the order they were added.
  virtual HWND AddRollup(HINSTANCE instance, LPCSTR templateName, DLGPROC proc, LPCSTR title, LPARAM param,
                         DWORD flags);
  // Destroys the rollup's dialog and takes it from the panel.
  virtual void RemoveRollup(HWND rollup);
  // What the panel shows, for the host's tools and tests. The flags are
  // kept as the module gave them; the stand-in's panel shows every rollup
  // open, whatever they say.
  int RollupCount() const { return int(rollups_.size()); }
  HWND RollupWindow(int i) const { return rollups_[i].window; }
  const std::string& RollupTitle(int i) const { return rollups_[i].title; }
  DWORD RollupFlags(int i) const { return rollups_[i].flags; }
  // The rollup with this title, or null.
  HWND FindRollup(const std::string& title) const;
  // A rollup hands the panel the mouse messages it does not use, so that a
  // drag on the page scrolls the panel. The stand-in's panel does not
  // scroll: it counts what it is handed.
  virtual void ForwardRollupMouse(HWND rollup, UINT message, WPARAM wParam, LPARAM lParam);
  int ForwardedMouseCount() const { return forwardedMouse_; }
  // The edit panel's flag word, as the last editor set it (0 at the start);
  // the stand-in keeps it and gives it no meaning.
  virtual void SetEditPanelFlag(DWORD flags);
  DWORD EditPanelFlag() const { return editPanelFlag_; }

  // ---- Creating objects (platform/host3d/geom) ----
  // Starts creating object (which stays the caller's): BeginEditParams with
  // EditFlagCreating, and the being-created flag (animFlags 0x20) set. An
  // object still being created is ended first (EndCreation(0)), keeping the
  // rollups for the new one.
  virtual void BeginCreation(Object* object);
  // The user creates the object in the active viewport by clicking the
  // screen points in turn: a press at the first; at each later one the
  // mouse moves there and the button is released or clicked. The host
  // sends them as MouseMoveMsg and MousePointMsg (the point number grows by
  // one after each MousePointMsg answered CreationContinue), and a
  // MouseAbortMsg when the points run out before the callback stops. On
  // CreationStop the object is committed with the final transform; on
  // CreationAbort the host ends the edit (keeping the rollups) and frees
  // the object. Returns the callback's last answer.
  virtual int CreateWithMouse(const std::vector<IPoint2>& points, int flags);
  // Commits the object being created at tm (the keyboard-entry path): it
  // keeps tm as its transform and loses the being-created flag.
  virtual void CreateAtTransform(Matrix3 tm);
  // Ends the edit of the object being created (EndEditParams with flags).
  virtual void EndCreation(DWORD flags);
  // The object being created (null when none) and its committed transform.
  Object* CreatedObject() const { return created_; }
  const Matrix3& CreatedTransform() const { return createdTransform_; }
  int CommitCount() const { return commits_; }
  // The angle snap: rounds to multiples of step radians (0, the start:
  // the angle is kept).
  virtual float SnapAngleOf(float angle);
  void SetAngleSnap(float step) { angleSnap_ = step; }

  // ---- Scene, viewports, pick modes and progress (platform/host3d/scene) ----
  // The scene's root node; its children are the top-level nodes.
  virtual INode* GetRootNode();
  // A new top-level node, without a name, showing object; the scene owns it.
  virtual INode* NewNodeForObject(Object* object);
  // Leaves a name that no node has; otherwise replaces its trailing digits
  // by the smallest number (two digits at least) that no node has.
  virtual void EnsureUniqueName(CStr& name);
  // The first node with this name, depth first, or null.
  virtual INode* GetINodeByName(const char* name);
  // Keeps a module loaded as long as the scene, which holds objects of its
  // classes.
  void KeepModule(std::unique_ptr<PluginModule> module);
  // Takes the node out of the scene and frees it; its children move to its
  // parent and keep their world transforms.
  virtual void RemoveNode(INode* node);
  virtual void SelectSingleNode(INode* node, int redraw = 1);
  virtual int GetSelNodeCount();
  virtual INode* GetSelNode(int i);
  virtual void RedrawViewports(SceneTime t, DWORD flags = 0, BOOL all = FALSE);
  int RedrawCount() const { return redraws_; }
  // The stand-in host has no main window: message boxes get a null owner.
  virtual HWND MainWindow();

  // The active viewport (viewexp.h says what the stand-in's viewport is).
  virtual ViewExp* GetActiveViewport();
  // Starts the mode (ModeStarted) after ending the one that runs, if it is
  // another; entering the running mode again changes nothing.
  virtual void EnterPickMode(NodePickMode* mode);
  // Ends the running mode, if any (ModeEnded).
  virtual void LeavePickMode();
  NodePickMode* CurrentPickMode() const { return pickMode_; }
  // The node the filter admits (every node without one) whose geometry comes
  // nearest the point in the viewport, within the hit radius, or null. The
  // active viewport remembers it as its closest hit.
  virtual INode* FindNodeAt(HWND viewport, IPoint2 point, NodePickFilter* filter);
  // What the user does in the viewport while a pick mode runs: move the
  // mouse onto node (a point of its geometry that no other node is nearer
  // to) and click, or click the right button. Both answer false with a
  // message in *error when there is no pick mode or no place to click.
  bool ClickNode(INode* node, std::string* error);
  bool RightClickViewport(std::string* error);

  virtual void ProgressBegin(const char* title, BOOL showProgress, LPTHREAD_START_ROUTINE fn, void* argument);
  virtual void ProgressPercent(int percent, BOOL showProgress = TRUE, const char* title = nullptr);
  virtual void ProgressFinish();
  virtual BOOL CancelRequested();
  virtual void SetCancelRequest(BOOL cancel = TRUE);
  // The progress window's history, for hosts and tests.
  const std::vector<int>& ProgressPercents() const { return progressPercents_; }
  bool ProgressShown() const { return progressShown_; }

  // ---- Modeless dialogs of the plug-ins (platform/host3d/bitmapio) ----
  // A registered dialog gets its keyboard messages from the host's message
  // loop while it exists; the list is kept in registration order.
  virtual void RegisterDialogWindow(HWND dialog);
  virtual void UnregisterDialogWindow(HWND dialog);
  const std::vector<HWND>& DialogWindows() const { return dialogWindows_; }

 private:
  SceneTime currentTime_ = 0;

  struct Rollup {
    HWND window;
    std::string title;
    DWORD flags;
  };
  HWND commandPanel_ = nullptr;
  std::vector<Rollup> rollups_;
  int forwardedMouse_ = 0;
  DWORD editPanelFlag_ = 0;

  Object* created_ = nullptr;
  Matrix3 createdTransform_;
  int commits_ = 0;
  float angleSnap_ = 0.0f;

  struct SceneState;
  SceneState& Scene();
  std::shared_ptr<SceneState> scene_;
  NodePickMode* pickMode_ = nullptr;
  int redraws_ = 0;
  bool progressShown_ = false;
  BOOL cancelRequested_ = FALSE;
  std::vector<int> progressPercents_;
  std::vector<HWND> dialogWindows_;
};

// The interface as the object and modifier editors see it.
class HOST3D_API IObjParam : public Interface {};
