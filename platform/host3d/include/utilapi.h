// Utility plug-ins: the host shows a utility as a page in its utility panel
// and tells it when the page opens and closes.
#pragma once

#include "host3dexport.h"

class Interface;

// The panel the utility's page lives in.
class IUtilityPanel {
 public:
  // Closes the page: the host calls the utility's EndEditParams.
  virtual void ClosePanel() = 0;

 protected:
  ~IUtilityPanel() = default;
};

class UtilityPlugin {
 public:
  virtual void BeginEditParams(Interface* ip, IUtilityPanel* panel) = 0;
  virtual void EndEditParams(Interface* ip, IUtilityPanel* panel) = 0;
  virtual void SelectionChanged(Interface*, IUtilityPanel*) {}
  virtual void DeleteThis() = 0;

 protected:
  ~UtilityPlugin() = default;
};

// The host's utility panel: opens one utility at a time.
class HOST3D_API UtilityPanel final : public IUtilityPanel {
 public:
  explicit UtilityPanel(Interface* ip) : ip_(ip) {}
  ~UtilityPanel();
  UtilityPanel(const UtilityPanel&) = delete;
  UtilityPanel& operator=(const UtilityPanel&) = delete;

  // Closes the open utility first, if any; then BeginEditParams.
  void Open(UtilityPlugin* utility);
  // EndEditParams of the open utility, if any.
  void ClosePanel() override;
  UtilityPlugin* Current() const { return current_; }

 private:
  Interface* ip_;
  UtilityPlugin* current_ = nullptr;
};
