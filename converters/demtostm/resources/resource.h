#pragma once

#include "../../shell/converter_ids.h"
