// acctmonthly: the control ids of its dialog, shared by acctmonthly.rc, acctmonthly.cpp
// and its tests. The card range is at the account-list ids.
#pragma once

#include "reportkit/rangeids.h"

#define IDC_MOVEMENT_YEAR     1015  // "HareketYili"
#define IDC_SEARCH_CODE_FROM  1021
#define IDC_SEARCH_CODE_TO    1022
#define IDC_SEARCH_TITLE_FROM 1023
#define IDC_SEARCH_TITLE_TO   1024
#define IDC_NOT_LISTED        1025  // "Hareketsiz" 1: "Listelenmesin"
#define IDC_LISTED            1026  // "Hareketsiz" 0: "Listelensin"
