// acctaddress: the control ids of its dialog, shared by acctaddress.rc, acctaddress.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_POSTAL_CODE         1013  // "PostaKodu"
#define IDC_EXCLUDE_POSTAL_CODE 1014  // "PostaHaric"
#define IDC_SEARCH_CODE_FROM    1100
#define IDC_SEARCH_CODE_TO      1101
#define IDC_SEARCH_TITLE_FROM   1102
#define IDC_SEARCH_TITLE_TO     1103
