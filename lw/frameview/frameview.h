// The frame viewer's one image and its dialog, shared by its sources.
#pragma once

#include <windows.h>
#include <lwrecords.h>

// Every instance the host spawns is this one static; the instance pointer
// handed to the host is the address of its header.
struct ViewerImage {
  BITMAPINFOHEADER header;  // the frame as a 24-bit bottom-up bitmap
  BYTE* pixels;             // header.biHeight rows of stride bytes, bottom row first
  int stride;
  int nextRow;  // the memory row the next WriteRow fills
  const DisplayInfoRecord* display;
  RequestFileName fileRequest;
  HINSTANCE module;
  HBRUSH dialogBrush;  // alive while the dialog is open
  char fileName[256];
  char directory[256];  // kept between saves
  char fullPath[256];
};

extern ViewerImage viewerImage;

INT_PTR CALLBACK ViewerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
