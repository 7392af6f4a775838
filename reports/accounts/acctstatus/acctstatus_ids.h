// acctstatus: the control ids of its dialog, shared by acctstatus.rc, acctstatus.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_MIN_DEBIT         1013  // "MinBorc"
#define IDC_MAX_DEBIT         1014  // "MaxBorc"
#define IDC_MIN_CREDIT        1015  // "MinAlacak"
#define IDC_MAX_CREDIT        1016  // "MaxAlacak"
#define IDC_MIN_BALANCE       1017  // "MinBakiye"
#define IDC_MAX_BALANCE       1018  // "MaxBakiye"
#define IDC_EXCLUDE_DEBIT     1019  // "BorcHaric"
#define IDC_EXCLUDE_CREDIT    1020  // "AlacakHaric"
#define IDC_EXCLUDE_BALANCE   1021  // "BakiyeHaric"
#define IDC_DATE_FROM         1023  // "BasTarih"
#define IDC_DATE_TO           1024  // "BitTarih"
#define IDC_EXCLUDE_DATES     1025  // "TarihHaric"
#define IDC_SEARCH_CODE_FROM  1026
#define IDC_SEARCH_CODE_TO    1027
#define IDC_SEARCH_TITLE_FROM 1028
#define IDC_SEARCH_TITLE_TO   1029
#define IDC_NOT_LISTED        1032  // "Hareketsiz" 1: "Listelenmesin"
#define IDC_LISTED            1033  // "Hareketsiz" 0: "Listelensin"
#define IDC_DEBIT_SIDE        1034  // "BorcTur"
#define IDC_CREDIT_SIDE       1035  // "AlacakTur"
