// billvat: the control ids of its dialog, shared by billvat.rc, billvat.cpp
// and its tests.
#pragma once

#define IDC_DATE_FROM         1014  // "BasTarih"
#define IDC_DATE_TO           1017  // "BitTarih"
#define IDC_EXCLUDE_DATES     1019  // "TarihHaric"
#define IDC_EXCLUDE_SLIP_CODE 1022  // "FisOzelHaric"
#define IDC_SLIP_CODE         1027  // "FisOzelKod"
