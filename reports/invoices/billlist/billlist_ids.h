// billlist: the control ids of its dialog, shared by billlist.rc, billlist.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_DATE_FROM         1013  // "BasTarih"
#define IDC_SEARCH_CODE_FROM  1014
#define IDC_SEARCH_CODE_TO    1015
#define IDC_SEARCH_TITLE_FROM 1016
#define IDC_SEARCH_TITLE_TO   1017
#define IDC_INVOICE_TYPES     1018
#define IDC_DATE_TO           1019  // "BitTarih"
#define IDC_EXCLUDE_DATES     1020  // "TarihHaric"
#define IDC_WAREHOUSES        1021
#define IDC_SLIP_CODE         1022  // "FisOzelKod"
#define IDC_EXCLUDE_SLIP_CODE 1023  // "FisOzelHaric"
