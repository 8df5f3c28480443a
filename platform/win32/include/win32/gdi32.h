// GDI32 stand-in: what dialogs and the programs draw with. Device contexts
// and objects are handles to the stand-in's own records; no pixels yet.
#pragma once

#include "base.h"

// GetStockObject.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// Pens, brushes, fonts and the palette share one index space, so the index alone picks the kind of
// stock object.
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// GetObjectType.
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_MEMDC 10

// SetBkMode.
#define TRANSPARENT 1
#define OPAQUE 2

// CreateFontA.
#define FW_NORMAL 400
#define DEFAULT_CHARSET 1
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0

// Device-independent bitmaps.
#define BI_RGB 0L
#define BI_RLE8 1L

// biSize is 40, the size of this header; a positive biHeight means the rows are stored bottom-up.
// Each row is padded to 4 bytes, so a 24-bit row 3 pixels wide takes 9 bytes of data plus 3 of
// padding.
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

// The blue byte comes first, the opposite of a COLORREF, so copying a colour from RGB() means
// swapping red and blue.
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

// bmiColors is the start of a colour table of any length; a table of n entries needs
// sizeof(BITMAPINFOHEADER) + n * sizeof(RGBQUAD) bytes.
typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
} BITMAPINFO;

// The top byte of every value RGB() builds is zero, so this all-ones value can never collide with
// a real colour.
#define CLR_INVALID 0xFFFFFFFF

extern "C" {
HGDIOBJ WINAPI GetStockObject(int object);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
BOOL WINAPI DeleteObject(HGDIOBJ object);
// SelectObject returns the object of the same kind that was selected before; select that one back
// before you delete the new one.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
DWORD WINAPI GetObjectType(HGDIOBJ object);
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
}

// ---- Drawing and printing ----

// GetDeviceCaps.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// SetTextAlign.
#define TA_TOP 0
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_BOTTOM 8
#define TA_BASELINE 24

// SetStretchBltMode.
#define BLACKONWHITE 1
#define COLORONCOLOR 3
#define HALFTONE 4

#define DIB_RGB_COLORS 0
#define SRCCOPY 0x00CC0020

// The print job calls; SP_ERROR is their failure.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)

// This is the older, 12-byte header; a reader tells it from the 40-byte BITMAPINFOHEADER by its
// first DWORD. Its colour table holds 3-byte RGBTRIPLEs rather than RGBQUADs.
typedef struct tagBITMAPCOREHEADER {
  DWORD bcSize;
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
} BITMAPCOREHEADER;

typedef struct tagRGBTRIPLE {
  BYTE rgbtBlue;
  BYTE rgbtGreen;
  BYTE rgbtRed;
} RGBTRIPLE;

// A printer's settings (the fields a printer driver keeps; no display part).
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
// dmFields says which members of the settings hold meaningful values; a changed orientation counts
// only when DM_ORIENTATION is set in dmFields.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_COPIES 0x00000100L
#define DM_PRINTQUALITY 0x00000400L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_A4 9

// dmSize is the size of this public part, and dmDriverExtra driver bytes follow it, so a full copy
// needs dmSize + dmDriverExtra bytes.
typedef struct _devicemodeA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  short dmOrientation;
  short dmPaperSize;
  short dmPaperLength;
  short dmPaperWidth;
  short dmScale;
  short dmCopies;
  short dmDefaultSource;
  short dmPrintQuality;
  short dmColor;
  short dmDuplex;
  short dmYResolution;
  short dmTTOption;
  short dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
} DEVMODEA, *PDEVMODEA, *LPDEVMODEA;

// The abort procedure is polled during the job; returning FALSE cancels it.
typedef BOOL(CALLBACK* ABORTPROC)(HDC dc, int error);

// cbSize must be sizeof(DOCINFOA).
typedef struct _DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
} DOCINFOA;

extern "C" {
// A printer DC: the device names a printer of the stand-in's list (the
// driver and port are not checked); its pages are images of the printer's
// printable area.
HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* settings);
int WINAPI GetDeviceCaps(HDC dc, int index);

int WINAPI SetAbortProc(HDC dc, ABORTPROC proc);
// A job runs StartDocA, then one StartPage and EndPage pair per page, then EndDoc; AbortDoc ends
// it in place of EndDoc.
int WINAPI StartDocA(HDC dc, const DOCINFOA* document);
int WINAPI StartPage(HDC dc);
int WINAPI EndPage(HDC dc);
int WINAPI EndDoc(HDC dc);
int WINAPI AbortDoc(HDC dc);

// Select and then realize a palette before drawing palette-indexed bits, so that the colours map
// through it.
HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT WINAPI RealizePalette(HDC dc);
int WINAPI SetStretchBltMode(HDC dc, int mode);
// StretchDIBits scales the source rectangle to the destination size, while SetDIBitsToDevice
// copies pixels one to one, taking scanLines rows that start at startScan.
int WINAPI StretchDIBits(HDC dc, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                         int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int WINAPI SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sourceX, int sourceY, UINT startScan,
                             UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

UINT WINAPI SetTextAlign(HDC dc, UINT align);
// length is a count of bytes, so the text need not end in a zero.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, SIZE* size);

// MoveToEx sets the current position and LineTo draws from it; the end point itself is not drawn,
// and it becomes the new position.
BOOL WINAPI MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL WINAPI LineTo(HDC dc, int x, int y);
// USER32's rectangle fill, kept with the drawing it belongs to.
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush);
}

// ---- Palettes ----

#define PC_NOCOLLAPSE 0x04

// The red byte comes first here, unlike in RGBQUAD.
typedef struct tagPALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

// palPalEntry holds palNumEntries entries; 256 entries need sizeof(LOGPALETTE) + 255 *
// sizeof(PALETTEENTRY) = 8 + 1020 = 1028 bytes.
typedef struct tagLOGPALETTE {
  WORD palVersion;  // 0x300
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[1];
} LOGPALETTE;

extern "C" {
HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette);
UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
// The display's hardware palette (standin/display.h sets it).
UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);
}
