// Ids shared by the test library's code and its resource script.
#pragma once

#define IDS_GROUP 1
#define IDS_TITLE 2
#define IDS_TURKISH 3
#define IDS_QUOTED 4
#define IDS_FAR 100   /* another string block */

#define IDD_PARAMS 100
#define IDD_BROKEN 101

#define IDC_CODE 1001
#define IDC_LOCKED 1002
#define IDC_EXCLUDE 1003
#define IDC_MANUAL 1004
#define IDC_BYCODE 1005
#define IDC_BYTITLE 1006
#define IDC_SHOWN 1007
#define IDC_HIDDEN 1008
#define IDC_TYPES 1009
#define IDC_ONE 1010
#define IDC_PICK 1011
#define IDC_LABEL 1012
#define IDC_OWN 1013

#define IDR_LAYOUT 101
