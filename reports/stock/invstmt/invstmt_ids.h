// invstmt: the control ids of its dialog, shared by invstmt.rc, invstmt.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_DATE_FROM         1014  // "BasTarih"
#define IDC_DATE_TO           1015  // "BitTarih"
#define IDC_EXCLUDE_DATES     1017  // "TarihHaric"
#define IDC_SEARCH_CODE_FROM  1019
#define IDC_SEARCH_CODE_TO    1020
#define IDC_SEARCH_TITLE_FROM 1021
#define IDC_SEARCH_TITLE_TO   1022
#define IDC_NOT_LISTED        1023  // "Hareketsiz" 1: "Listelenmesin"
#define IDC_LISTED            1024  // "Hareketsiz" 0: "Listelensin"
#define IDC_WAREHOUSES        1025
