// The control ids of the card range in the account-list dialogs (the
// current-account, bank and stock lists): shared by the modules' resource
// scripts, AccountRangeIds (rangedialog.h) and the modules' tests. Plain
// #defines, which the resource compiler reads as well as C++.
#pragma once

#define IDC_RANGE_TITLE_FROM 1001        // "BasUnvan"
#define IDC_RANGE_TITLE_TO 1002          // "BitUnvan"
#define IDC_RANGE_SPECIAL1 1003          // "OzelKod1"
#define IDC_RANGE_BY_CODE 1004           // "KodaGore" 1
#define IDC_RANGE_BY_TITLE 1005          // "KodaGore" 0
#define IDC_RANGE_SPECIAL2 1006          // "OzelKod2"
#define IDC_RANGE_CODE_FROM 1007         // "BasKod"
#define IDC_RANGE_CODE_TO 1008           // "BitKod"
#define IDC_RANGE_EXCLUDE_CODE 1009      // "KodHaric"
#define IDC_RANGE_EXCLUDE_TITLE 1010     // "UnvanHaric"
#define IDC_RANGE_EXCLUDE_SPECIAL1 1011  // "Ozel1Haric"
#define IDC_RANGE_EXCLUDE_SPECIAL2 1012  // "Ozel2Haric"
