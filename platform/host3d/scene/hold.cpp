#include "hold.h"

Hold theHold;

void Hold::Begin() { ++depth_; }

// Only the outermost Accept makes an undo step; an Accept without a Begin
// has nothing to accept.
void Hold::Accept(const char* name) {
  if (depth_ == 0) return;
  if (--depth_ == 0) names_.push_back(name ? name : "");
}

void Hold::Cancel() {
  if (depth_ > 0) --depth_;
}
