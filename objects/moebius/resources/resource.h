// Dialog templates and control ids of the Moebius strip's rollups.
#define IDD_PARAMETERS 102
#define IDD_ABOUT 108

#define IDC_LOOPS 1001
#define IDC_ANGLE 1002
#define IDC_LENGTH 1003
#define IDC_WIDTH 1004
#define IDC_LSEGS 1005
#define IDC_WSEGS 1006
#define IDC_LOOPS_SPIN 1007
#define IDC_ANGLE_SPIN 1008
#define IDC_LENGTH_SPIN 1009
#define IDC_WIDTH_SPIN 1010
#define IDC_LSEGS_SPIN 1011
#define IDC_WSEGS_SPIN 1012
