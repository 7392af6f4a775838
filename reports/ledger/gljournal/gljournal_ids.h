// gljournal: the control ids of its dialog, shared by gljournal.rc, gljournal.cpp
// and its tests.
#pragma once

#define IDC_DATE_FROM            1000  // "BasTarih"
#define IDC_DATE_TO              1001  // "BitTarih"
#define IDC_SLIP_PATTERN         1002
#define IDC_JOURNAL_NO           1003
#define IDC_SLIP_TYPES           1004
#define IDC_EXCLUDE_DATES        1005  // "TarihHaric"
#define IDC_EXCLUDE_SLIP_PATTERN 1006
