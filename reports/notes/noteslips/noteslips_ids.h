// noteslips: the control ids of its dialog, shared by noteslips.rc, noteslips.cpp
// and its tests.
#pragma once

#define IDC_TITLE_FROM        1001
#define IDC_TITLE_TO          1002
#define IDC_EXCLUDE_CODE      1003
#define IDC_DATE_FROM         1004  // "BasTarih"
#define IDC_DATE_TO           1005  // "BitTarih"
#define IDC_EXCLUDE_DATES     1006  // "TarihHaric"
#define IDC_BY_CODE           1007
#define IDC_BY_TITLE          1008
#define IDC_SLIP_TYPES        1009  // "Fis%d"
#define IDC_NOTE_TYPES        1010  // "CekSenet%d"
#define IDC_CODE_FROM         1011
#define IDC_CODE_TO           1012
#define IDC_SPECIAL1          1013
#define IDC_SPECIAL2          1014
#define IDC_EXCLUDE_TITLE     1017
#define IDC_EXCLUDE_SPECIAL1  1018
#define IDC_EXCLUDE_SPECIAL2  1019
#define IDC_DUE_FROM          1020  // "VadeBasTarih"
#define IDC_SEARCH_CODE_FROM  1021
#define IDC_SEARCH_CODE_TO    1022
#define IDC_SEARCH_TITLE_FROM 1023
#define IDC_SEARCH_TITLE_TO   1024
#define IDC_DUE_TO            1025  // "VadeBitTarih"
#define IDC_EXCLUDE_DUE       1026  // "VadeTarihHaric"
#define IDC_BANK              1027  // "Banka"
