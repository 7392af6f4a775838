// notelist: the control ids of its dialog, shared by notelist.rc, notelist.cpp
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
#define IDC_NOTE_STATES       1009  // "Fis%d"
#define IDC_NOTE_TYPES        1010  // "CekSenet%d"
#define IDC_EXCLUDE_TITLE     1011
#define IDC_EXCLUDE_SPECIAL1  1012
#define IDC_EXCLUDE_SPECIAL2  1013
#define IDC_EXCLUDE_AMOUNT    1014
#define IDC_CODE_FROM         1015
#define IDC_CODE_TO           1016
#define IDC_SPECIAL1          1017
#define IDC_SPECIAL2          1018
#define IDC_MIN_AMOUNT        1019
#define IDC_MAX_AMOUNT        1020
#define IDC_SEARCH_CODE_FROM  1021
#define IDC_SEARCH_CODE_TO    1022
#define IDC_SEARCH_TITLE_FROM 1023
#define IDC_SEARCH_TITLE_TO   1024
#define IDC_BANK              1026  // "Banka"
