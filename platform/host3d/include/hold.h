// The host's undo holder. A module brackets a change with Begin and Accept
// (which names the undo step) or Cancel. The stand-in keeps the names of the
// accepted steps, newest last; it records no restore data.
#pragma once

#include <string>
#include <vector>

#include "host3dexport.h"

class HOST3D_API Hold {
 public:
  void Begin();
  void Accept(const char* name);
  void Cancel();
  int Holding() const { return depth_ > 0; }
  const std::vector<std::string>& UndoNames() const { return names_; }
  void ClearUndo() { names_.clear(); }

 private:
  int depth_ = 0;
  std::vector<std::string> names_;
};

extern HOST3D_API Hold theHold;
