// acctstmt: the control ids of its dialog, shared by acctstmt.rc, acctstmt.cpp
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
#define IDC_DATE_FROM         1022  // "BasTarih"
#define IDC_DATE_TO           1023  // "BitTarih"
#define IDC_EXCLUDE_DATES     1024  // "TarihHaric"
#define IDC_PARTY_SLIP_TYPES  1025  // "Fis%d"
#define IDC_SLIP_CODE         1026  // "FisOzelKod"
#define IDC_EXCLUDE_SLIP_CODE 1027  // "FisOzelKodHaric"
#define IDC_SEARCH_CODE_FROM  1028
#define IDC_SEARCH_CODE_TO    1029
#define IDC_SEARCH_TITLE_FROM 1030
#define IDC_SEARCH_TITLE_TO   1031
#define IDC_INVOICE_TYPES     1032  // "FFis%d"
#define IDC_NOTE_SLIP_TYPES   1033  // "CSFis%d"
#define IDC_NOT_LISTED        1034  // "Hareketsiz" 1: "Listelenmesin"
#define IDC_LISTED            1035  // "Hareketsiz" 0: "Listelensin"
