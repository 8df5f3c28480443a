// The viewport actions of the UI script:
//   pick NAME     click node NAME in the active viewport while a pick mode runs
//   rightclick    click the right mouse button there (ends most pick modes)
// NAME is the rest of the line, blanks included.
#include "inode.h"
#include "interface.h"
#include "scenewalk.h"
#include "standin/uiscript.h"

namespace {

Interface* Host(const standin::ScriptAction& action) {
  Interface* host = PickingHost();
  if (!host) standin::ReportScriptError(&action, "no pick mode is running");
  return host;
}

void Pick(const standin::ScriptAction& action, HWND) {
  Interface* host = Host(action);
  if (!host) return;
  INode* node = host->GetINodeByName(action.rest.c_str());
  std::string error;
  if (!node)
    standin::ReportScriptError(&action, "no node named " + action.rest);
  else if (!host->ClickNode(node, &error))
    standin::ReportScriptError(&action, error);
}

void RightClick(const standin::ScriptAction& action, HWND) {
  Interface* host = Host(action);
  std::string error;
  if (host && !host->RightClickViewport(&error)) standin::ReportScriptError(&action, error);
}

const bool registered = [] {
  standin::RegisterActionKind(
      "pick", [](const standin::ScriptAction& action) { return action.rest.empty() ? "pick needs a node name" : ""; },
      Pick);
  standin::RegisterActionKind(
      "rightclick",
      [](const standin::ScriptAction& action) { return action.words.empty() ? "" : "rightclick takes no words"; },
      RightClick);
  return true;
}();

}  // namespace
