// glslipdetail: the control ids of its dialog, shared by glslipdetail.rc, glslipdetail.cpp
// and its tests.
#pragma once

#include "ledger/ledgerids.h"  // the shared ledger layout

