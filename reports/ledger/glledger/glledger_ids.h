// glledger: the control ids of its dialog, shared by glledger.rc, glledger.cpp
// and its tests.
#pragma once

#include "ledger/ledgerids.h"  // the shared ledger layout

