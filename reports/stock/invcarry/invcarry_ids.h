// invcarry: the control ids of its dialog, shared by invcarry.rc, invcarry.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_SEARCH_CODE_FROM  1014
#define IDC_SEARCH_CODE_TO    1015
#define IDC_SEARCH_TITLE_FROM 1016
#define IDC_SEARCH_TITLE_TO   1017
#define IDC_WAREHOUSES        1018
