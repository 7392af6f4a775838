// billreport: the control ids of its dialog, shared by billreport.rc, billreport.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_DATE_FROM         1014  // "BasTarih"
#define IDC_SEARCH_CODE_FROM  1015
#define IDC_SEARCH_CODE_TO    1016
#define IDC_SEARCH_TITLE_FROM 1017
#define IDC_SEARCH_TITLE_TO   1018
#define IDC_INVOICE_TYPES     1019
#define IDC_DATE_TO           1020  // "BitTarih"
#define IDC_EXCLUDE_DATES     1021  // "TarihHaric"
#define IDC_WAREHOUSES        1022
#define IDC_EXCLUDE_SLIP_CODE 1023  // "FisOzelHaric"
#define IDC_SLIP_CODE         1024  // "FisOzelKod"
