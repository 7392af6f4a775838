// The helpers under test run outside a report module: the frame's hooks
// are not used.
#include "reportkit/frame.h"

namespace {
const kit::ModuleDef kNone{};
}
const kit::ModuleDef& kit::kModule = kNone;
