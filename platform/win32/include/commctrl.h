// Stand-in for <commctrl.h> in the native build: the common controls the
// system uses (the trackbar).
#pragma once

#include <windows.h>

#define TRACKBAR_CLASSA "msctls_trackbar32"

// Trackbar styles.
#define TBS_VERT 0x0002
#define TBS_HORZ 0x0000

// Trackbar messages.
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)

// Trackbar notification codes (the low word of WM_HSCROLL/WM_VSCROLL).
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_ENDTRACK 8

extern "C" {
void WINAPI InitCommonControls();
}
