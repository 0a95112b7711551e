// The resource ids of the control-points dialog (control_points.rc).
#pragma once

#define IDD_CONTROL_POINTS 120

#define IDC_CP_SYSTEM_LABEL 1201
#define IDC_CP_SYSTEM 1202
#define IDC_CP_TABLE 1203
// The fields of the row chosen in the table, in the table's column order.
#define IDC_CP_NAME 1204
#define IDC_CP_DRAWING_X 1205
#define IDC_CP_DRAWING_Y 1206
#define IDC_CP_MAP_X 1207
#define IDC_CP_MAP_Y 1208
#define IDC_CP_ADD 1209
#define IDC_CP_REMOVE 1210
#define IDC_CP_SAVE 1211
#define IDC_CP_FIT 1212
