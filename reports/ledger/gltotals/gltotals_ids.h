// gltotals: the control ids of its dialog, shared by gltotals.rc, gltotals.cpp
// and its tests.
#pragma once

#define IDC_DATE_FROM            1013
#define IDC_DATE_TO              1014
#define IDC_SLIP_TYPES           1015
#define IDC_EXCLUDE_DATES        1016
#define IDC_SLIP_PATTERN         1025
#define IDC_EXCLUDE_SLIP_PATTERN 1026
