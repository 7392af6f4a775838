// gltrial: the control ids of its dialog, shared by gltrial.rc, gltrial.cpp
// and its tests.
#pragma once

#define IDC_TITLE_FROM           1001
#define IDC_TITLE_TO             1002
#define IDC_SPECIAL1             1003
#define IDC_SPECIAL2             1006
#define IDC_CODE_FROM            1007
#define IDC_CODE_TO              1008
#define IDC_EXCLUDE_CODE         1009
#define IDC_EXCLUDE_SPECIAL1     1011
#define IDC_EXCLUDE_SPECIAL2     1012
#define IDC_DATE_FROM            1013
#define IDC_DATE_TO              1014
#define IDC_SLIP_TYPES           1015
#define IDC_EXCLUDE_DATES        1016
#define IDC_SEARCH_CODE_FROM     1017
#define IDC_SEARCH_CODE_TO       1018
#define IDC_NOT_LISTED           1021
#define IDC_LISTED               1022
#define IDC_LEVELS               1023
#define IDC_DOUBLE_COLUMN        1024  // "BakiyeTur" 1
#define IDC_SLIP_PATTERN         1025
#define IDC_EXCLUDE_SLIP_PATTERN 1026
#define IDC_SINGLE_COLUMN        1027  // "BakiyeTur" 0
