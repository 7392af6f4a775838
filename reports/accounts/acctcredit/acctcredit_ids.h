// acctcredit: the control ids of its dialog, shared by acctcredit.rc, acctcredit.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_SEARCH_CODE_FROM  1026
#define IDC_SEARCH_CODE_TO    1027
#define IDC_SEARCH_TITLE_FROM 1028
#define IDC_SEARCH_TITLE_TO   1029
