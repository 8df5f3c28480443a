/*
 * Stores and returns the current scene time as a plain field, with no checks.
 */
#include "interface.h"

SceneTime Interface::CurrentTime() { return currentTime_; }
void Interface::SetCurrentTime(SceneTime t) { currentTime_ = t; }
