// invcount: the control ids of its dialog, shared by invcount.rc, invcount.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_DATE_FROM         1014  // "BasTarih"
#define IDC_DATE_TO           1015  // "BitTarih"
#define IDC_EXCLUDE_DATES     1016  // "TarihHaric"
#define IDC_SEARCH_CODE_FROM  1018
#define IDC_SEARCH_CODE_TO    1019
#define IDC_SEARCH_TITLE_FROM 1020
#define IDC_SEARCH_TITLE_TO   1021
#define IDC_WAREHOUSES        1022
