// Dialog templates and control ids of the sphere's rollups.
#define IDD_PARAMETERS 101
#define IDD_CREATION_METHOD 113
#define IDD_KEYBOARD_ENTRY 139

// Creation method.
#define IDC_DIAMETER 1002
#define IDC_RADIUS_METHOD 1003

// Keyboard entry (the radius edit and spinner share the parameters' ids).
#define IDC_POS_X 3019
#define IDC_POS_X_SPIN 3020
#define IDC_POS_Y 3021
#define IDC_POS_Y_SPIN 3022
#define IDC_CREATE 3023
#define IDC_POS_Z 3024
#define IDC_POS_Z_SPIN 3025

// Parameters.
#define IDC_RADIUS 1000
#define IDC_SEGMENTS 1001
#define IDC_HEMISPHERE 1002
#define IDC_SEGMENTS_SPIN 1004
#define IDC_RADIUS_SPIN 1005
#define IDC_SMOOTH 1006
#define IDC_HEMISPHERE_SPIN 1007
#define IDC_STRENGTH 1008
#define IDC_STRENGTH_SPIN 1009
#define IDC_BASE_TO_PIVOT 1020
#define IDC_SQUASH 1023
#define IDC_CHOP 1024
