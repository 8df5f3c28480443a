// Control ids of the viewer dialog.
#define IDC_SAVE 100
#define IDC_COPY 101
#define IDC_IMAGE_AREA 200
