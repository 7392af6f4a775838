// The control ids of the ledger dialogs' shared layout: the account range,
// the dates, the slip filter, the levels and "Hareketsiz". Most ledger
// dialogs place these keys at these ids (LedgerControlIds' defaults); a
// module's own id header includes this one and adds its other controls, so
// its resource script, source and tests share them.
#pragma once

#define IDC_TITLE_FROM           1001
#define IDC_TITLE_TO             1002
#define IDC_SPECIAL1             1003
#define IDC_SPECIAL2             1006
#define IDC_CODE_FROM            1007
#define IDC_CODE_TO              1008
#define IDC_EXCLUDE_CODE         1009
#define IDC_EXCLUDE_SPECIAL1     1011
#define IDC_EXCLUDE_SPECIAL2     1012
#define IDC_DATE_FROM            1013  // "BasTarih"
#define IDC_DATE_TO              1014  // "BitTarih"
#define IDC_SLIP_TYPES           1015
#define IDC_EXCLUDE_DATES        1016
#define IDC_SEARCH_CODE_FROM     1017  // "?" by code
#define IDC_SEARCH_CODE_TO       1018
#define IDC_SEARCH_TITLE_FROM    1019  // "?" by title
#define IDC_SEARCH_TITLE_TO      1020
#define IDC_NOT_LISTED           1021  // "Hareketsiz" 1
#define IDC_LISTED               1022  // "Hareketsiz" 0
#define IDC_LEVELS               1023
#define IDC_SLIP_PATTERN         1025
#define IDC_EXCLUDE_SLIP_PATTERN 1026
