// Marks a symbol as exported from one of the suite's shared libraries. Every
// library is built with hidden visibility, so only what carries this mark is
// seen by the dynamic linker.
#pragma once

#define SUITE_EXPORT extern "C" __attribute__((visibility("default")))
