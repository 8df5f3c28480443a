// Dialog templates and control ids of the terrain's rollups.
#define IDD_ABOUT 108
// IDD_PARAMETERS is the dialog behind the Parameters rollup, and IDD_ABOUT the one behind the
// about rollup.
#define IDD_PARAMETERS 132

// Each edit's spinner id is the edit id plus six; the peak pair instead uses adjacent ids.
#define IDC_SEED 1001
#define IDC_PERT 1002
#define IDC_LENGTH 1003
#define IDC_WIDTH 1004
#define IDC_LSEGS 1005
#define IDC_WSEGS 1006
#define IDC_SEED_SPIN 1007
#define IDC_PERT_SPIN 1008
#define IDC_LENGTH_SPIN 1009
#define IDC_WIDTH_SPIN 1010
#define IDC_LSEGS_SPIN 1011
#define IDC_WSEGS_SPIN 1012
#define IDC_PEAKX 1017
#define IDC_PEAKX_SPIN 1018
#define IDC_PEAKY 1019
#define IDC_PEAKY_SPIN 1020
