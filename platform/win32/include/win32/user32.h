// USER32 stand-in: windows, dialogs, controls, messages, message boxes.
#pragma once

#include "base.h"
