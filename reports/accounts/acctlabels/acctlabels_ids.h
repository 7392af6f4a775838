// acctlabels: the control ids of its dialog, shared by acctlabels.rc, acctlabels.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_POSTAL_CODE         1013  // "PostaKodu"
#define IDC_EXCLUDE_POSTAL_CODE 1014  // "PostaHaric"
#define IDC_SEARCH_CODE_FROM    1015
#define IDC_SEARCH_CODE_TO      1016
#define IDC_SEARCH_TITLE_FROM   1017
#define IDC_SEARCH_TITLE_TO     1018
