// Test helper: checks a suite library's export table (WinModuleExports),
// through which GetProcAddress binds by ordinal, against the expected
// ordinals and names.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

struct ExpectedExport {
  int ordinal;
  const char* name;
};

// Mirrors the layout of WinExport in win16.h.
struct ExportEntry {
  std::uint16_t ordinal;
  const char* name;
  void (*address)();
};

// Loads <WIN_MODULE_PATH>/<file> and checks that its table holds exactly the
// expected exports, each pointing at the function exported under its name.
inline void CheckExportTable(const char* file, std::initializer_list<ExpectedExport> expected) {
  const char* dir = std::getenv("WIN_MODULE_PATH");
  ASSERT_NE(dir, nullptr) << "WIN_MODULE_PATH is not set";
  std::string path = std::string(dir) + "/" + file;
  void* lib = dlopen(path.c_str(), RTLD_NOW);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto table = static_cast<const ExportEntry*>(dlsym(lib, "WinModuleExports"));
  ASSERT_NE(table, nullptr) << file << " has no export table";
  std::map<int, const ExportEntry*> byOrdinal;
  for (const ExportEntry* e = table; e->ordinal != 0; ++e) {
    EXPECT_TRUE(byOrdinal.emplace(e->ordinal, e).second) << "ordinal " << e->ordinal << " twice";
  }
  EXPECT_EQ(byOrdinal.size(), expected.size());
  for (const auto& x : expected) {
    SCOPED_TRACE(x.name);
    auto it = byOrdinal.find(x.ordinal);
    ASSERT_NE(it, byOrdinal.end()) << "ordinal " << x.ordinal << " missing";
    EXPECT_STREQ(it->second->name, x.name);
    EXPECT_EQ(reinterpret_cast<void*>(it->second->address), dlsym(lib, x.name));
  }
  dlclose(lib);
}
