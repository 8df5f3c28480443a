// The LW wireframe preview ("LWWF"): one-bit frames, big-endian header.
#pragma once

#include <windows.h>

#include <array>
#include <cstdio>

struct PreviewFile {
  FILE* file;
  BYTE* frameBuffer;  // the current frame, rows in natural order
  LONG width;         // pixels, bytes per row x 8
  LONG rows;
  LONG frameCount;
};

// Eight bytes per byte value: its bits, most significant first, as 0 or 1.
extern const std::array<std::array<BYTE, 8>, 256> BitExpandTable;

// Null when the file cannot be opened or is not a usable preview.
PreviewFile* OpenPreview(const char* path);
// 1 when the next frame was read whole, else 0.
int ReadPreviewFrame(PreviewFile* preview);
void ClosePreview(PreviewFile* preview);

void SwapWords(WORD* data, int count);
// One byte per pixel, 1 for a set bit; width is a multiple of 8.
void ExpandBitRow(const BYTE* source, BYTE* destination, LONG width);

// The conversion the Convert command runs: null on success, else the message.
const char* ConvertPreviewToAvi(HWND dialog, const char* loadPath, const char* savePath);
