// GDI32 stand-in: what dialogs and the programs draw with.
#pragma once

#include "base.h"
