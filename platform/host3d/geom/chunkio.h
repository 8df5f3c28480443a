// Little-endian fields inside scene chunks, for the host's own savers and
// loaders.
#pragma once

#include "ioapi.h"

namespace chunkio {

void PutU32(ISave* isave, DWORD value);
void PutFloat(ISave* isave, float value);
bool GetU32(ILoad* iload, DWORD& value);
bool GetFloat(ILoad* iload, float& value);

}  // namespace chunkio
