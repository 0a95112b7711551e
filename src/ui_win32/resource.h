// The resource ids of the converter window: each control of the Qt form
// (src/ui/form1.ui) under its name there.
#pragma once

#define IDI_VECTRAIL 1
#define IDD_FORM1 100
#define IDD_EPSG 101

#define IDC_EDIT1 1001
#define IDC_LABEL1 1002
#define IDC_BUTTON1 1003
#define IDC_EDIT2 1004
#define IDC_BUTTON2 1005
#define IDC_LABEL2 1006
#define IDC_BUTTON3 1007
#define IDC_BUTTON4 1008
#define IDC_PANEL1 1009
#define IDC_BUTTON5 1010
#define IDC_GROUPBOX1 1011
#define IDC_RADIOBUTTON1 1012
#define IDC_RADIOBUTTON2 1013
#define IDC_GROUPBOX2 1014
#define IDC_CHECKBOX1 1015
#define IDC_CHECKBOX2 1016
#define IDC_GROUPBOX3 1017
#define IDC_LABEL3 1018
#define IDC_COMBOBOX1 1019
#define IDC_LABEL4 1020
#define IDC_COMBOBOX2 1021
#define IDC_GROUPBOX4 1022
#define IDC_CHECKBOX3 1023
#define IDC_CHECKBOX4 1024
#define IDC_CHECKBOX5 1025
#define IDC_CHECKBOX6 1026
#define IDC_CHECKBOX7 1027
#define IDC_GROUPBOX5 1028
#define IDC_RADIOBUTTON3 1029
#define IDC_RADIOBUTTON4 1030
#define IDC_GROUPBOX6 1031
#define IDC_CHECKBOX8 1032

// The dialog that asks for an EPSG code.
#define IDC_EPSG_PROMPT 1101
#define IDC_EPSG_CODE 1102
