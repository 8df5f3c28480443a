// Device contexts and GDI objects: records behind handles, with the state
// dialogs set (selected objects, text and background colours, mode). Stock
// objects live for the whole run and DeleteObject leaves them alone.
#include <map>
#include <memory>

#include <windows.h>

#include "dc_table.h"

namespace {

// One record type for every handle: brushes, pens, fonts and palettes use type, color and stock,
// and DCs also use the fields below them.
struct GdiObject {
  DWORD type = 0;
  COLORREF color = 0;
  // Stock records survive DeleteObject, which returns TRUE and keeps them.
  bool stock = false;
  // Device contexts.
  HWND window = nullptr;
  // Selected objects keyed by object type, so selecting a brush displaces only the brush.
  std::map<DWORD, HGDIOBJ> selected;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF backColor = RGB(255, 255, 255);
  int backMode = OPAQUE;
  // Data another part keeps with a DC, or with an object made by NewObjectWithData; freed when the
  // record is erased.
  std::unique_ptr<standin::gdi::DcExtension> extension;
};

struct GdiTable {
  // Owns every record; erasing an entry is what frees an object or DC.
  std::map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
  // Stock handles by stock id, made on first request.
  std::map<int, HGDIOBJ> stock;
  // System colour brushes by colour index, made on first request.
  std::map<int, HBRUSH> systemBrushes;
  // Grows by 4 per object and is never reused, so a deleted handle stays unknown instead of naming
  // a newer object.
  uintptr_t nextHandle = 0x20010;
};

// Never destroyed, like the window manager that releases objects in it.
GdiTable& Table() {
  static GdiTable* table = new GdiTable;
  return *table;
}

// Null for handles never made or already erased, so every entry point rejects stale handles the
// same way.
GdiObject* Find(HGDIOBJ handle) {
  auto found = Table().objects.find(handle);
  return found == Table().objects.end() ? nullptr : found->second.get();
}

HGDIOBJ Add(std::unique_ptr<GdiObject> object) {
  GdiTable& table = Table();
  HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(table.nextHandle);
  table.nextHandle += 4;
  table.objects[handle] = std::move(object);
  return handle;
}

HGDIOBJ NewObject(DWORD type, COLORREF color, bool stock = false) {
  auto object = std::make_unique<GdiObject>();
  object->type = type;
  object->color = color;
  object->stock = stock;
  return Add(std::move(object));
}

// A new DC starts with the stock white brush, black pen and system font.
HDC NewDc(DWORD type, HWND window) {
  auto object = std::make_unique<GdiObject>();
  object->type = type;
  object->window = window;
  object->selected[OBJ_BRUSH] = GetStockObject(WHITE_BRUSH);
  object->selected[OBJ_PEN] = GetStockObject(BLACK_PEN);
  object->selected[OBJ_FONT] = GetStockObject(SYSTEM_FONT);
  return reinterpret_cast<HDC>(Add(std::move(object)));
}

GdiObject* FindDc(HDC dc) {
  GdiObject* object = Find(reinterpret_cast<HGDIOBJ>(dc));
  // Only the two DC kinds count; any other object gives null.
  return object && (object->type == OBJ_DC || object->type == OBJ_MEMDC) ? object : nullptr;
}

struct StockEntry {
  int id;
  DWORD type;
  COLORREF color;
};

// Stock ids with their type and colour; fonts and the palette carry colour 0.
constexpr StockEntry kStock[] = {
    {WHITE_BRUSH, OBJ_BRUSH, RGB(255, 255, 255)},
    {LTGRAY_BRUSH, OBJ_BRUSH, RGB(192, 192, 192)},
    {GRAY_BRUSH, OBJ_BRUSH, RGB(128, 128, 128)},
    {DKGRAY_BRUSH, OBJ_BRUSH, RGB(64, 64, 64)},
    {BLACK_BRUSH, OBJ_BRUSH, RGB(0, 0, 0)},
    {NULL_BRUSH, OBJ_BRUSH, 0},
    {WHITE_PEN, OBJ_PEN, RGB(255, 255, 255)},
    {BLACK_PEN, OBJ_PEN, RGB(0, 0, 0)},
    {NULL_PEN, OBJ_PEN, 0},
    {OEM_FIXED_FONT, OBJ_FONT, 0},
    {ANSI_FIXED_FONT, OBJ_FONT, 0},
    {ANSI_VAR_FONT, OBJ_FONT, 0},
    {SYSTEM_FONT, OBJ_FONT, 0},
    {DEVICE_DEFAULT_FONT, OBJ_FONT, 0},
    {DEFAULT_PALETTE, OBJ_PAL, 0},
    {SYSTEM_FIXED_FONT, OBJ_FONT, 0},
    {DEFAULT_GUI_FONT, OBJ_FONT, 0},
};

// The system colours of the stand-in's desktop: the grey 3D scheme that
// dialogs of the time were drawn in.
constexpr COLORREF kSystemColors[] = {
    RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
    RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
    RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
};
// 25 entries, so valid indexes run 0 to 24.
constexpr int kSystemColorCount = sizeof kSystemColors / sizeof kSystemColors[0];

}  // namespace

extern "C" HGDIOBJ WINAPI GetStockObject(int id) {
  GdiTable& table = Table();
  auto found = table.stock.find(id);
  // Later requests return the handle made the first time, so every caller shares one record.
  if (found != table.stock.end()) return found->second;
  for (const StockEntry& entry : kStock)
    if (entry.id == id) return table.stock[id] = NewObject(entry.type, entry.color, true);
  return nullptr;
}

extern "C" HBRUSH WINAPI CreateSolidBrush(COLORREF color) { return NewObject(OBJ_BRUSH, color); }

// A font is only its record: nothing measures or draws text yet.
extern "C" HFONT WINAPI CreateFontA(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                                    LPCSTR) {
  return NewObject(OBJ_FONT, 0);
}

extern "C" BOOL WINAPI DeleteObject(HGDIOBJ handle) {
  GdiObject* object = Find(handle);
  // DCs are refused here; they go through DeleteDC or ReleaseDC.
  if (!object || object->type == OBJ_DC || object->type == OBJ_MEMDC) return FALSE;
  // A stock object reports success but stays usable.
  if (!object->stock) Table().objects.erase(handle);
  return TRUE;
}

extern "C" DWORD WINAPI GetObjectType(HGDIOBJ handle) {
  GdiObject* object = Find(handle);
  return object ? object->type : 0;
}

extern "C" HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ handle) {
  GdiObject* context = FindDc(dc);
  GdiObject* object = Find(handle);
  // A DC cannot be selected into a DC.
  if (!context || !object || object->type == OBJ_DC || object->type == OBJ_MEMDC) return nullptr;
  // For a type never selected before, the map lookup inserts null and null is returned as the
  // previous object.
  HGDIOBJ previous = context->selected[object->type];
  context->selected[object->type] = handle;
  return previous;
}

// The given DC is ignored: the result is always a fresh memory DC without a window.
extern "C" HDC WINAPI CreateCompatibleDC(HDC) { return NewDc(OBJ_MEMDC, nullptr); }

extern "C" BOOL WINAPI DeleteDC(HDC dc) {
  // Accepts window DCs too, not only memory DCs.
  if (!FindDc(dc)) return FALSE;
  Table().objects.erase(reinterpret_cast<HGDIOBJ>(dc));
  return TRUE;
}

extern "C" HDC WINAPI GetDC(HWND window) {
  // A null window gives a screen DC; each call makes a new record, so each needs its own
  // ReleaseDC.
  if (window && !IsWindow(window)) return nullptr;
  return NewDc(OBJ_DC, window);
}

extern "C" int WINAPI ReleaseDC(HWND, HDC dc) {
  GdiObject* context = FindDc(dc);
  // Only window DCs are released, whatever window is passed; a second release finds no record and
  // returns 0.
  if (!context || context->type != OBJ_DC) return 0;
  Table().objects.erase(reinterpret_cast<HGDIOBJ>(dc));
  return 1;
}

namespace {

// Sets one of a DC's colours, returning the one before.
COLORREF ExchangeColor(HDC dc, COLORREF GdiObject::*field, COLORREF color) {
  GdiObject* context = FindDc(dc);
  if (!context) return CLR_INVALID;
  COLORREF previous = context->*field;
  context->*field = color;
  return previous;
}

COLORREF ColorOf(HDC dc, COLORREF GdiObject::*field) {
  GdiObject* context = FindDc(dc);
  return context ? context->*field : CLR_INVALID;
}

}  // namespace

extern "C" COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  return ExchangeColor(dc, &GdiObject::textColor, color);
}

extern "C" COLORREF WINAPI GetTextColor(HDC dc) { return ColorOf(dc, &GdiObject::textColor); }

extern "C" COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
  return ExchangeColor(dc, &GdiObject::backColor, color);
}

extern "C" COLORREF WINAPI GetBkColor(HDC dc) { return ColorOf(dc, &GdiObject::backColor); }

extern "C" int WINAPI SetBkMode(HDC dc, int mode) {
  GdiObject* context = FindDc(dc);
  // Only TRANSPARENT and OPAQUE are kept; any other mode returns 0 and leaves the mode as it was.
  if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = context->backMode;
  context->backMode = mode;
  return previous;
}

extern "C" int WINAPI GetBkMode(HDC dc) {
  GdiObject* context = FindDc(dc);
  return context ? context->backMode : 0;
}

extern "C" DWORD WINAPI GetSysColor(int index) {
  // Out-of-range indexes give 0, the same value as black.
  return index >= 0 && index < kSystemColorCount ? kSystemColors[index] : 0;
}

// One brush per system colour, owned by the system (DeleteObject ignores it).
extern "C" HBRUSH WINAPI GetSysColorBrush(int index) {
  if (index < 0 || index >= kSystemColorCount) return nullptr;
  GdiTable& table = Table();
  auto found = table.systemBrushes.find(index);
  if (found != table.systemBrushes.end()) return found->second;
  return table.systemBrushes[index] = NewObject(OBJ_BRUSH, kSystemColors[index], true);
}

namespace standin::gdi {

// A device DC has no window, and its extension is freed when DeleteDC or ReleaseDC erases the
// record.
HDC NewDeviceDc(std::unique_ptr<DcExtension> extension) {
  HDC dc = NewDc(OBJ_DC, nullptr);
  SetExtension(dc, std::move(extension));
  return dc;
}

// window may be null to test only whether dc is a DC.
bool DcWindow(HDC dc, HWND* window) {
  GdiObject* context = FindDc(dc);
  if (context && window) *window = context->window;
  return context != nullptr;
}

DcExtension* Extension(HDC dc) {
  GdiObject* context = FindDc(dc);
  return context ? context->extension.get() : nullptr;
}

void SetExtension(HDC dc, std::unique_ptr<DcExtension> extension) {
  // For a handle that is no DC the extension is destroyed on return.
  if (GdiObject* context = FindDc(dc)) context->extension = std::move(extension);
}

// The null brush and pen draw nothing: no colour.
COLORREF SelectedColor(HDC dc, DWORD type) {
  GdiObject* context = FindDc(dc);
  if (!context) return CLR_INVALID;
  // A type never selected reads as null here, which Find turns into CLR_INVALID.
  HGDIOBJ handle = context->selected[type];
  if (handle == GetStockObject(NULL_BRUSH) || handle == GetStockObject(NULL_PEN)) return CLR_INVALID;
  GdiObject* object = Find(handle);
  return object ? object->color : CLR_INVALID;
}

COLORREF BrushColor(HBRUSH brush) {
  GdiObject* object = Find(brush);
  // Checking the type makes a pen or a DC handle give CLR_INVALID.
  if (!object || object->type != OBJ_BRUSH || brush == GetStockObject(NULL_BRUSH)) return CLR_INVALID;
  return object->color;
}

HGDIOBJ NewObjectWithData(DWORD type, std::unique_ptr<DcExtension> data) {
  // Colour 0; DeleteObject erases the record and frees the data with it.
  HGDIOBJ handle = NewObject(type, 0);
  Find(handle)->extension = std::move(data);
  return handle;
}

DcExtension* ObjectData(HGDIOBJ handle) {
  GdiObject* object = Find(handle);
  // Null for unknown handles and for objects made without data.
  return object ? object->extension.get() : nullptr;
}

}  // namespace standin::gdi
