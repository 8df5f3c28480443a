// The super-ellipsoid's rollup.
#define IDD_PARAMETERS 101

// Each edit control's id is paired with its spinner's id in the rollup's ParamUIDesc table.
#define IDC_RADIUS 1005
#define IDC_RADIUS_SPIN 1006
#define IDC_S1 1011
#define IDC_S1_SPIN 1012
#define IDC_S2 1015
#define IDC_S2_SPIN 1016
#define IDC_SEGMENTS 1017
#define IDC_SEGMENTS_SPIN 1018
