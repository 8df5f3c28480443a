// Control ids of the focus calculator's dialogs. Rows 0 to 4 (near limit,
// focus distance, far limit, f-stop, zoom) are addressed as base + row.
#define IDC_GRAB 100
#define IDC_LABEL 102
#define IDC_FILM_FORMAT 110
#define IDC_CIRCLE_EDIT 120
#define IDC_FIELD_EDIT 121
#define IDC_FIELD_SLIDER 130
#define IDC_LOCK_RADIO 140
#define IDC_EQUIVALENT_LENS 150

#define IDC_FRAME_TIMECODE 100
#define IDC_FRAME_EDIT 101
#define IDC_FRAME_SLIDER 102
