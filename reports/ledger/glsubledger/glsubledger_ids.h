// glsubledger: the control ids of its dialog, shared by glsubledger.rc, glsubledger.cpp
// and its tests.
#pragma once

#include "ledger/ledgerids.h"  // the shared ledger layout

