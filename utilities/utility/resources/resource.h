// The spline length page, its controls and its string table.
#define IDD_SPLINE_LENGTH 104

#define IDC_CLOSE 1
#define IDC_PICK_SPLINE 1015
#define IDC_LENGTH 1017

#define IDS_SPLINE_LENGTH 1
