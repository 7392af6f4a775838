// A library loaded by the tests through LoadLibrary: exports by ordinal and
// name, the entry hook, WEP, and (through wintest.rc) resources.
#include "win16.h"
#include "wintest_ids.h"

namespace {
HINSTANCE instance = nullptr;
int entryCalls = 0;
int* wepFlag = nullptr;
}  // namespace

SUITE_EXPORT SHORT LibMain(HINSTANCE inst, WORD, WORD, LPSTR) {
  instance = inst;
  ++entryCalls;
  return 1;
}

SUITE_EXPORT SHORT WEP(SHORT) {
  if (wepFlag) ++*wepFlag;
  return 1;
}

SUITE_EXPORT HINSTANCE GETINSTANCE() { return instance; }
SUITE_EXPORT int ENTRYCALLS() { return entryCalls; }
SUITE_EXPORT void SETWEPFLAG(int* flag) { wepFlag = flag; }
// Loads a string through the instance that LibMain stored.
SUITE_EXPORT int TITLE(LPSTR buffer, int size) { return LoadString(instance, IDS_TITLE, buffer, size); }

WIN_EXPORT_TABLE(
    WIN_EXPORT(1, WEP),
    WIN_EXPORT(2, GETINSTANCE),
    WIN_EXPORT(3, ENTRYCALLS),
    WIN_EXPORT(5, SETWEPFLAG),
    WIN_EXPORT(9, TITLE));
