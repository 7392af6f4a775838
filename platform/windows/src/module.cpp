// Libraries and their resources.
//
// LoadLibrary("PARTYCARD.DLL") drops the directory and the extension and looks
// in each directory of WIN_MODULE_PATH (':'-separated; when unset, the
// directory that holds this library) for "<stem>.so" or "lib<stem>.so",
// compared case-insensitively. The file is opened with dlopen (RTLD_NOW |
// RTLD_LOCAL) and bound through three symbols of its own: WinModuleExports
// (the export table), WinModuleResources (the resource table) and LibMain (the
// entry hook). A symbol that the dynamic linker finds in one of the library's
// dependencies does not count: each is confirmed to lie in the library itself.
//
// A library loaded twice is one instance with a reference count; LibMain runs
// at the first load only, WEP at the last FreeLibrary. Library and instance
// handles are the same, numbers above 32 that are never reused.
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "internal.h"
#include "win16_driver.h"
#include "win16_resformat.h"

namespace {

struct Instance {
  std::uintptr_t handle = 0;
  std::string path;
  std::string stem;  // module name, as found in the file name
  void* dl = nullptr;
  int refs = 0;
  bool main = false;  // the program itself (GetModuleHandle(nullptr))
  const WinExport* exports = nullptr;
  const WinResource* resources = nullptr;
  std::size_t resourceCount = 0;
};

std::map<std::uintptr_t, Instance>& Instances() {
  static std::map<std::uintptr_t, Instance> instances;
  return instances;
}

std::uintptr_t NextHandle() {
  static std::uintptr_t next = 0x1000;
  next += 0x10;
  return next;
}

Instance* Find(HINSTANCE h) {
  auto it = Instances().find(reinterpret_cast<std::uintptr_t>(h));
  return it == Instances().end() ? nullptr : &it->second;
}

HINSTANCE ErrorValue(int code) { return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(code)); }

// The module name of a file name: no directory, no extension.
std::string Stem(std::string_view name) {
  auto slash = name.find_last_of("/\\:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  auto dot = name.find_last_of('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

std::string OwnDirectory() {
  Dl_info info;
  if (::dladdr(reinterpret_cast<void*>(&LoadLibrary), &info) && info.dli_fname) {
    std::string p = info.dli_fname;
    auto slash = p.find_last_of('/');
    if (slash != std::string::npos) return p.substr(0, slash);
  }
  return ".";
}

std::vector<std::string> SearchPath() {
  std::vector<std::string> dirs;
  const char* env = std::getenv("WIN_MODULE_PATH");
  if (env && *env) {
    std::string_view s = env;
    while (!s.empty()) {
      auto colon = s.find(':');
      std::string_view d = s.substr(0, colon);
      if (!d.empty()) dirs.emplace_back(d);
      if (colon == std::string_view::npos) break;
      s.remove_prefix(colon + 1);
    }
  }
  if (dirs.empty()) dirs.push_back(OwnDirectory());
  return dirs;
}

bool IsRegularFile(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file of a module: "<stem>.so" before "lib<stem>.so", directory by
// directory.
std::string Locate(const std::string& stem) {
  for (const auto& dir : SearchPath()) {
    std::string plain, prefixed;
    if (DIR* d = ::opendir(dir.c_str())) {
      while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (plain.empty() && win16::SameAscii(n, stem + ".so")) plain = std::string(n);
        else if (prefixed.empty() && win16::SameAscii(n, "lib" + stem + ".so")) prefixed = std::string(n);
      }
      ::closedir(d);
    }
    for (const auto* n : {&plain, &prefixed}) {
      if (n->empty()) continue;
      std::string p = dir + "/" + *n;
      if (IsRegularFile(p)) return p;
    }
  }
  return {};
}

// A symbol of the object behind `dl` itself, not of one of its dependencies.
void* OwnSymbol(void* dl, const char* name) {
  void* sym = ::dlsym(dl, name);
  if (!sym) return nullptr;
  link_map* own = nullptr;
  if (::dlinfo(dl, RTLD_DI_LINKMAP, &own) != 0 || !own) return nullptr;
  Dl_info info;
  link_map* where = nullptr;
  if (!::dladdr1(sym, &info, reinterpret_cast<void**>(&where), RTLD_DL_LINKMAP) || where != own)
    return nullptr;
  return sym;
}

void Bind(Instance& in) {
  in.exports = static_cast<const WinExport*>(OwnSymbol(in.dl, "WinModuleExports"));
  in.resources = static_cast<const WinResource*>(OwnSymbol(in.dl, "WinModuleResources"));
  in.resourceCount = 0;
  if (in.resources)
    while (in.resources[in.resourceCount].type) ++in.resourceCount;
}

const WinExport* FindExport(const Instance& in, LPCSTR nameOrOrdinal) {
  if (!in.exports) return nullptr;
  bool byOrdinal = IS_INTRESOURCE(nameOrOrdinal);
  WORD ordinal = byOrdinal ? LOWORD(reinterpret_cast<std::uintptr_t>(nameOrOrdinal)) : 0;
  if (byOrdinal && ordinal == 0) return nullptr;
  for (const WinExport* e = in.exports; e->ordinal != 0; ++e) {
    if (byOrdinal ? e->ordinal == ordinal : (e->name && std::strcmp(e->name, nameOrOrdinal) == 0)) return e;
  }
  return nullptr;
}

// A resource name or type: a number (MAKEINTRESOURCE or the text "#123") or a
// text, compared case-insensitively.
struct ResName {
  bool isNumber = false;
  WORD number = 0;
  std::string_view text;
};

ResName ReadName(LPCSTR p) {
  ResName r;
  if (IS_INTRESOURCE(p)) {
    r.isNumber = true;
    r.number = LOWORD(reinterpret_cast<std::uintptr_t>(p));
    return r;
  }
  std::string_view s = p;
  if (s.size() >= 2 && s[0] == '#' && s.size() <= 6) {
    std::uint32_t v = 0;
    bool digits = true;
    for (char c : s.substr(1)) {
      if (c < '0' || c > '9') digits = false;
      else v = v * 10 + std::uint32_t(c - '0');
    }
    if (digits && v <= 0xFFFF) {
      r.isNumber = true;
      r.number = WORD(v);
      return r;
    }
  }
  r.text = s;
  return r;
}

bool SameName(LPCSTR a, LPCSTR b) {
  if (!a || !b) return false;
  ResName x = ReadName(a), y = ReadName(b);
  if (x.isNumber != y.isNumber) return false;
  return x.isNumber ? x.number == y.number : win16::SameAscii(x.text, y.text);
}

const WinResource* FindEntry(const Instance& in, LPCSTR name, LPCSTR type) {
  for (std::size_t i = 0; i < in.resourceCount; ++i) {
    const WinResource& r = in.resources[i];
    if (SameName(r.type, type) && SameName(r.name, name)) return &r;
  }
  return nullptr;
}

const WinResource* CheckEntry(const Instance& in, HRSRC res) {
  auto* r = reinterpret_cast<const WinResource*>(res);
  if (!in.resources || r < in.resources || r >= in.resources + in.resourceCount) return nullptr;
  if ((reinterpret_cast<std::uintptr_t>(r) - reinterpret_cast<std::uintptr_t>(in.resources)) %
          sizeof(WinResource) != 0)
    return nullptr;
  return r;
}

Instance* MainInstance() {
  for (auto& [h, in] : Instances())
    if (in.main) return &in;
  void* dl = ::dlopen(nullptr, RTLD_NOW);
  if (!dl) return nullptr;
  Instance in;
  in.handle = NextHandle();
  in.dl = dl;
  in.main = true;
  in.refs = 1;
  Bind(in);
  auto [it, ok] = Instances().emplace(in.handle, std::move(in));
  return &it->second;
}

HINSTANCE Load(LPCSTR fileName) {
  if (!fileName || !*fileName) return ErrorValue(WIN_ERROR_FILE_NOT_FOUND);
  std::string stem = Stem(fileName);
  if (stem.empty()) return ErrorValue(WIN_ERROR_FILE_NOT_FOUND);
  std::string path = Locate(stem);
  if (path.empty()) return ErrorValue(WIN_ERROR_FILE_NOT_FOUND);
  char* real = ::realpath(path.c_str(), nullptr);
  if (real) {
    path = real;
    std::free(real);
  }
  for (auto& [h, in] : Instances()) {
    if (!in.main && in.path == path) {
      ++in.refs;
      return reinterpret_cast<HINSTANCE>(h);
    }
  }
  void* dl = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* why = ::dlerror();
    std::fprintf(stderr, "LoadLibrary %s: %s\n", fileName, why ? why : "cannot load");
    return ErrorValue(WIN_ERROR_BAD_FORMAT);
  }
  for (auto& [h, in] : Instances()) {  // the same object under another name
    if (in.dl == dl) {
      ::dlclose(dl);
      ++in.refs;
      return reinterpret_cast<HINSTANCE>(h);
    }
  }
  Instance in;
  in.handle = NextHandle();
  in.path = path;
  in.stem = stem;
  in.dl = dl;
  in.refs = 1;
  Bind(in);
  auto entry = reinterpret_cast<WinLibraryEntry>(OwnSymbol(dl, "LibMain"));
  std::uintptr_t h = in.handle;
  Instances().emplace(h, std::move(in));
  if (entry) {
    static char noCommandLine[1] = {0};
    if (entry(reinterpret_cast<HINSTANCE>(h), 0, 0, noCommandLine) == 0) {
      win16::DropResourceHandles(reinterpret_cast<HINSTANCE>(h));
      Instances().erase(h);
      ::dlclose(dl);
      return ErrorValue(WIN_ERROR_INIT_FAILED);
    }
  }
  return reinterpret_cast<HINSTANCE>(h);
}

// The last LoadLibrary that failed (WinTakeLoadFailure).
struct LoadFailure {
  UINT code = 0;
  std::string name;
};

LoadFailure& LastLoadFailure() {
  static LoadFailure f;
  return f;
}

}  // namespace

namespace win16 {

bool ResourceData(HINSTANCE inst, HRSRC res, const BYTE** data, DWORD* size) {
  Instance* in = Find(inst);
  if (!in) return false;
  const WinResource* r = CheckEntry(*in, res);
  if (!r) return false;
  static const BYTE empty[1] = {0};
  *data = r->data ? r->data : empty;
  *size = r->data ? r->size : 0;
  return true;
}

}  // namespace win16

// LoadLibrary: the instance handle (> 32), or 2 when no file is found, 11 when
// the file does not load, 20 when LibMain answers 0. A failure is kept as
// the last load failure (WinTakeLoadFailure).
SUITE_EXPORT HINSTANCE LoadLibrary(LPCSTR fileName) {
  HINSTANCE h = win16::Guard(ErrorValue(WIN_ERROR_BAD_FORMAT), [&] { return Load(fileName); });
  std::uintptr_t code = reinterpret_cast<std::uintptr_t>(h);
  if (code <= 32) {
    win16::GuardVoid([&] {
      LoadFailure& f = LastLoadFailure();
      f.code = UINT(code);
      f.name = fileName ? fileName : "";
    });
  }
  return h;
}

SUITE_EXPORT UINT WinTakeLoadFailure(LPSTR name, int size) {
  LoadFailure& f = LastLoadFailure();
  win16::CopyOut(f.name, name, size);
  UINT code = f.code;
  f.code = 0;
  f.name.clear();
  return code;
}

// FreeLibrary: at the last release, WEP(0) and then the unload. FALSE for a
// handle that is not a loaded library.
SUITE_EXPORT BOOL FreeLibrary(HINSTANCE lib) {
  return win16::Guard<BOOL>(FALSE, [&]() -> BOOL {
    Instance* in = Find(lib);
    if (!in || in->main) return FALSE;
    if (--in->refs > 0) return TRUE;
    if (const WinExport* wep = FindExport(*in, "WEP"))
      reinterpret_cast<SHORT (*)(SHORT)>(wep->address)(0);
    in = Find(lib);  // WEP may have loaded or freed other libraries
    if (!in) return TRUE;
    void* dl = in->dl;
    win16::DropResourceHandles(lib);
    Instances().erase(in->handle);
    ::dlclose(dl);
    return TRUE;
  });
}

// GetProcAddress: by ordinal (MAKEINTRESOURCE) or by exact name, through the
// library's export table only.
SUITE_EXPORT FARPROC GetProcAddress(HINSTANCE lib, LPCSTR nameOrOrdinal) {
  Instance* in = Find(lib);
  if (!in || !nameOrOrdinal) return nullptr;
  const WinExport* e = FindExport(*in, nameOrOrdinal);
  return e ? reinterpret_cast<FARPROC>(e->address) : nullptr;
}

// GetModuleHandle: a loaded library by module name (directory and extension
// ignored, case-insensitive), or for nullptr the program itself, whose tables
// are found the same way when it exports them.
SUITE_EXPORT HINSTANCE GetModuleHandle(LPCSTR moduleName) {
  return win16::Guard<HINSTANCE>(nullptr, [&]() -> HINSTANCE {
    if (!moduleName) {
      Instance* m = MainInstance();
      return m ? reinterpret_cast<HINSTANCE>(m->handle) : nullptr;
    }
    std::string stem = Stem(moduleName);
    for (auto& [h, in] : Instances())
      if (!in.main && win16::SameAscii(in.stem, stem)) return reinterpret_cast<HINSTANCE>(h);
    return nullptr;
  });
}

SUITE_EXPORT int GetModuleFileName(HINSTANCE lib, LPSTR buffer, int size) {
  Instance* in = Find(lib);
  if (!in) {
    win16::CopyOut("", buffer, size);
    return 0;
  }
  std::string path = in->path;
  if (in->main) {
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    path.assign(exe, n > 0 ? std::size_t(n) : 0);
  }
  return win16::CopyOut(path, buffer, size);
}

// ---------------------------------------------------------------- resources

SUITE_EXPORT HRSRC FindResource(HINSTANCE inst, LPCSTR name, LPCSTR type) {
  Instance* in = Find(inst);
  if (!in || !name || !type) return nullptr;
  return reinterpret_cast<HRSRC>(const_cast<WinResource*>(FindEntry(*in, name, type)));
}

SUITE_EXPORT HGLOBAL LoadResource(HINSTANCE inst, HRSRC res) {
  return win16::Guard<HGLOBAL>(nullptr, [&]() -> HGLOBAL {
    const BYTE* data;
    DWORD size;
    if (!win16::ResourceData(inst, res, &data, &size)) return nullptr;
    return win16::ResourceHandle(inst, res, data, size);
  });
}

SUITE_EXPORT DWORD SizeofResource(HINSTANCE inst, HRSRC res) {
  const BYTE* data;
  DWORD size;
  return win16::ResourceData(inst, res, &data, &size) ? size : 0;
}

// LoadString: string `id` of the instance's string blocks, at most
// bufferSize-1 bytes and the zero; returns the bytes copied, 0 for a missing
// (or empty) string.
SUITE_EXPORT int LoadString(HINSTANCE inst, UINT id, LPSTR buffer, int bufferSize) {
  if (!buffer || bufferSize <= 0) return 0;
  buffer[0] = '\0';
  Instance* in = Find(inst);
  if (!in || id > 0xFFFF) return 0;
  const WinResource* block =
      FindEntry(*in, MAKEINTRESOURCE(id / WIN_STRINGS_PER_BLOCK + 1), RT_STRING);
  if (!block || !block->data) return 0;
  const BYTE* p = block->data;
  const BYTE* end = block->data + block->size;
  for (UINT k = 0; k <= id % WIN_STRINGS_PER_BLOCK; ++k) {
    if (end - p < 2) return 0;
    std::size_t len = std::size_t(p[0]) | (std::size_t(p[1]) << 8);
    p += 2;
    if (std::size_t(end - p) < len) return 0;
    if (k == id % WIN_STRINGS_PER_BLOCK)
      return win16::CopyOut(std::string_view(reinterpret_cast<const char*>(p), len), buffer, bufferSize);
    p += len;
  }
  return 0;
}
