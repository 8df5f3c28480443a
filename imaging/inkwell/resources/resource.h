// Resource ids of the printer output device.
#define IDD_ABOUT 101
#define IDD_SETUP 102
#define IDB_PRINTER 104
#define IDD_PRINTING 107
#define IDD_CHOOSE_PRINTER 108

#define IDC_SETUP_PRINTER 1015
#define IDC_PRINTER_NAME 1016
#define IDC_RESOLUTION 1017
#define IDC_STRETCH 1019
#define IDC_OTHER_PRINTER 1020
#define IDC_LEFT_SPIN 1022
#define IDC_HEADER 1023
#define IDC_FOOTER 1024
#define IDC_TOP_SPIN 1027
#define IDC_BOTTOM_SPIN 1029
#define IDC_RIGHT_SPIN 1031
#define IDC_TOP_EDIT 1033
#define IDC_BOTTOM_EDIT 1034
#define IDC_LEFT_EDIT 1035
#define IDC_RIGHT_EDIT 1036
#define IDC_PREVIEW 1037

// The printing dialog.
#define IDC_DOCUMENT_NAME 1020
#define IDC_PRINTING_ON 1021
// The choose-printer dialog.
#define IDC_PRINTER_LIST 1021
// The about dialog.
#define IDC_VERSION 1034
