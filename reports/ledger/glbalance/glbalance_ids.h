// glbalance: the control ids of its dialog, shared by glbalance.rc, glbalance.cpp
// and its tests.
#pragma once

#define IDC_DATE_FROM     1000
#define IDC_DATE_TO       1001
#define IDC_EXCLUDE_DATES 1004
#define IDC_NOT_LISTED    1005
#define IDC_LISTED        1006
