// glslip: the control ids of its dialog, shared by glslip.rc, glslip.cpp
// and its tests.
#pragma once

#include "ledger/ledgerids.h"  // the shared ledger layout

