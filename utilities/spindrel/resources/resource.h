// The modifier's rollup and string table.
#define IDD_FLIP_DIRECTION 120

#define IDC_CHECK1 1264

#define IDS_CLASS_NAME 30006
#define IDS_PARAMETERS 30028
#define IDS_CATEGORY 30270
