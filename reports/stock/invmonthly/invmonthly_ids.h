// invmonthly: the control ids of its dialog, shared by invmonthly.rc, invmonthly.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_MOVEMENT_YEAR     1013
#define IDC_SEARCH_CODE_FROM  1015
#define IDC_SEARCH_CODE_TO    1016
#define IDC_SEARCH_TITLE_FROM 1017
#define IDC_SEARCH_TITLE_TO   1018
#define IDC_NOT_LISTED        1019  // "Hareketsiz" 1: "Listelenmesin"
#define IDC_LISTED            1020  // "Hareketsiz" 0: "Listelensin"
#define IDC_WAREHOUSES        1021
