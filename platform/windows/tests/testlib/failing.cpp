// A library whose entry hook refuses the load.
#include "win16.h"

namespace {
int Answer() { return 42; }
}  // namespace

SUITE_EXPORT SHORT LibMain(HINSTANCE, WORD, WORD, LPSTR) { return 0; }

WIN_EXPORT_TABLE(WIN_EXPORT(1, Answer));
