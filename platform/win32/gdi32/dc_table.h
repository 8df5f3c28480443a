// What the other GDI parts (printing, drawing) reach in a device context's
// record.
#pragma once

#include <windows.h>

#include <memory>

namespace standin::gdi {

// Data another part keeps with a DC; freed with the DC.
struct DcExtension {
  virtual ~DcExtension() = default;
};

// A DC of a device other than the display (a printer), OBJ_DC without a
// window, carrying the device's data.
HDC NewDeviceDc(std::unique_ptr<DcExtension> extension);
// False when dc is no DC; else its window (null for memory and printer DCs).
bool DcWindow(HDC dc, HWND* window);
DcExtension* Extension(HDC dc);
void SetExtension(HDC dc, std::unique_ptr<DcExtension> extension);
// The colour of the pen or brush (OBJ_PEN, OBJ_BRUSH) selected into the DC;
// CLR_INVALID for the null ones.
COLORREF SelectedColor(HDC dc, DWORD type);
// A brush's colour; CLR_INVALID for the null brush or no brush.
COLORREF BrushColor(HBRUSH brush);

// A GDI object of another part's kind (a palette), carrying its data;
// DeleteObject frees both. ObjectData is null for a handle of no such object.
HGDIOBJ NewObjectWithData(DWORD type, std::unique_ptr<DcExtension> data);
DcExtension* ObjectData(HGDIOBJ object);

}  // namespace standin::gdi
