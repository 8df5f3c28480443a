/*
 * Ids of the program's own dialog controls, added to the shared converter ids.
 */
#pragma once

#include "../../shell/converter_ids.h"

#define IDC_FRAMERATE 102
#define IDC_STATUS 300
#define IDC_RATELABEL 902
