// A library without tables of its own that links the test library: the
// tables that the dynamic linker finds in that dependency are not its own.
#include "win16.h"

SUITE_EXPORT HINSTANCE GETINSTANCE();

SUITE_EXPORT int DependentAnswer() { return GETINSTANCE() ? 7 : 8; }
