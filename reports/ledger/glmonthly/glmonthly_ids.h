// glmonthly: the control ids of its dialog, shared by glmonthly.rc, glmonthly.cpp
// and its tests.
#pragma once

#define IDC_TITLE_FROM       1001
#define IDC_TITLE_TO         1002
#define IDC_SPECIAL1         1003
#define IDC_SPECIAL2         1006
#define IDC_CODE_FROM        1007
#define IDC_CODE_TO          1008
#define IDC_EXCLUDE_CODE     1009
#define IDC_EXCLUDE_SPECIAL1 1011
#define IDC_EXCLUDE_SPECIAL2 1012
#define IDC_SLIP_TYPES       1015
#define IDC_SEARCH_CODE_FROM 1017
#define IDC_SEARCH_CODE_TO   1018
#define IDC_NOT_LISTED       1021
#define IDC_LISTED           1022
#define IDC_MOVEMENT_YEAR    1024
