// gltrial: the control ids of its dialog, shared by gltrial.rc, gltrial.cpp
// and its tests.
#pragma once

#include "ledger/ledgerids.h"  // the shared ledger layout

#define IDC_DOUBLE_COLUMN        1024  // "BakiyeTur" 1
#define IDC_SINGLE_COLUMN        1027  // "BakiyeTur" 0
