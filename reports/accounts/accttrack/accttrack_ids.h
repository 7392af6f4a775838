// accttrack: the control ids of its dialog, shared by accttrack.rc, accttrack.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_SLIP_CODE         1015  // "FisOzelKod"
#define IDC_EXCLUDE_SLIP_CODE 1020  // "FisOzelKodHaric"
#define IDC_DATE_FROM         1021  // "BasTarih"
#define IDC_DATE_TO           1022  // "BitTarih"
#define IDC_EXCLUDE_DATES     1023  // "TarihHaric"
#define IDC_PARTY_SLIP_TYPES  1026  // "Fis%d"
#define IDC_SEARCH_CODE_FROM  1027
#define IDC_SEARCH_CODE_TO    1028
#define IDC_SEARCH_TITLE_FROM 1029
#define IDC_SEARCH_TITLE_TO   1030
#define IDC_NOT_LISTED        1031  // "Hareketsiz" 1: "Listelenmesin"
#define IDC_LISTED            1032  // "Hareketsiz" 0: "Listelensin"
