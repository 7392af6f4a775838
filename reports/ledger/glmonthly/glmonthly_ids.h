// glmonthly: the control ids of its dialog, shared by glmonthly.rc, glmonthly.cpp
// and its tests.
#pragma once

#include "ledger/ledgerids.h"  // the shared ledger layout

#define IDC_MOVEMENT_YEAR    1024
