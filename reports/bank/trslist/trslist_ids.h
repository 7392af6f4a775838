// trslist: the control ids of DIALOG 100, shared by trslist.rc, trslist.cpp
// and its tests. The bank range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_SEARCH_CODE_FROM 1013   // "?" beside the code edits
#define IDC_SEARCH_CODE_TO 1014
#define IDC_SEARCH_TITLE_FROM 1015  // "?" beside the name edits
#define IDC_SEARCH_TITLE_TO 1016
