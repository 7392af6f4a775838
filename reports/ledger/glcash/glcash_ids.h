// glcash: the control ids of its dialog, shared by glcash.rc, glcash.cpp
// and its tests.
#pragma once

#define IDC_DATE_FROM            1000
#define IDC_DATE_TO              1001
#define IDC_SLIP_TYPES           1002
#define IDC_EXCLUDE_DATES        1003
#define IDC_SLIP_PATTERN         1004
#define IDC_EXCLUDE_SLIP_PATTERN 1005
