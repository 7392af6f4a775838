// acctmoves: the control ids of its dialog, shared by acctmoves.rc, acctmoves.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_DATE_FROM         1022  // "BasTarih"
#define IDC_DATE_TO           1023  // "BitTarih"
#define IDC_EXCLUDE_DATES     1024  // "TarihHaric"
#define IDC_PARTY_SLIP_TYPES  1025  // "Fis%d"
#define IDC_INVOICE_TYPES     1026  // "FFis%d"
#define IDC_NOTE_SLIP_TYPES   1027  // "CSFis%d"
#define IDC_SLIP_CODE         1028  // "FisOzelKod"
#define IDC_EXCLUDE_SLIP_CODE 1029  // "FisOzelKodHaric"
#define IDC_SEARCH_CODE_FROM  1030
#define IDC_SEARCH_CODE_TO    1031
#define IDC_SEARCH_TITLE_FROM 1032
#define IDC_SEARCH_TITLE_TO   1033
