// The renderer's G-buffer: per-pixel channels beside a rendered frame, asked
// for by the bits below and fetched from the frame's pixel storage.
#pragma once

#include <windows.h>

#include "host3dexport.h"
#include "host3dtypes.h"

// Channel bits, as filters request them through ChannelsRequired.
const DWORD DepthChannel = 0x01;            // float: camera-space z, negative in front of the camera
const DWORD MaterialEffectsChannel = 0x02;  // BYTE: the material's effects id
const DWORD ObjectIdChannel = 0x04;         // WORD: the node's object id
const DWORD NormalChannel = 0x10;           // DWORD: compressed camera-space normal
const DWORD AllGBufferChannels = DepthChannel | MaterialEffectsChannel | ObjectIdChannel | NormalChannel;

// The depth the renderer stores where no object covers a pixel.
const float NoObjectDepth = 1.0e30f;

// The type word ChannelData hands back: the size of one element in bytes.
const DWORD GBufferType8 = 1;
const DWORD GBufferType16 = 2;
const DWORD GBufferType32 = 4;

// Compressed normals: the host packs a unit camera-space normal into one
// word by its octahedral projection, x in the high half and y in the low
// half, each a signed 16-bit value scaled by 32767. Axis normals and the
// folded corners are exact; the word 0 stands for (0, 0, 1), a surface
// facing the camera.
HOST3D_API DWORD CompressNormal(const Point3& normal);
HOST3D_API Point3 DeCompressNormal(DWORD word);
