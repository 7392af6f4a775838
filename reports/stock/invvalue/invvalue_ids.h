// invvalue: the control ids of its dialog, shared by invvalue.rc, invvalue.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_VALUATION_METHOD  1013
#define IDC_DATE_FROM         1014  // "BasTarih"
#define IDC_SEARCH_CODE_FROM  1015
#define IDC_SEARCH_CODE_TO    1016
#define IDC_SEARCH_TITLE_FROM 1017
#define IDC_SEARCH_TITLE_TO   1018
#define IDC_DATE_TO           1019  // "BitTarih"
#define IDC_WAREHOUSES        1020
#define IDC_EXCLUDE_DATES     1021  // "TarihHaric"
