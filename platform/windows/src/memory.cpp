// Global and local memory blocks, and the handles of loaded resources.
//
// A fixed block's handle is its address, as on 32-bit Windows. A movable
// block's handle is an odd number that no allocation can equal, so a handle
// and a pointer are never confused; its memory is reached only through the
// lock. Blocks allocated without GMEM_ZEROINIT are filled with 0xCD, so code
// that forgets the flag shows it at once. A block of 0 bytes exists but locks
// to nullptr (a discarded block). Resource handles live in the same table and
// lock to the resource's read-only data.
#include <map>
#include <memory>
#include <new>

#include "internal.h"

namespace {

struct Block {
  std::unique_ptr<BYTE[]> mem;   // owned memory (global and local blocks)
  const BYTE* data = nullptr;    // resource data (resource handles)
  DWORD size = 0;
  int locks = 0;
  bool fixed = false;
  HINSTANCE owner = nullptr;     // resource handles: the instance
  const void* entry = nullptr;   // resource handles: the table entry
  int loads = 0;                 // resource handles: LoadResource count
};

std::map<std::uintptr_t, Block>& Blocks() {
  static std::map<std::uintptr_t, Block> blocks;
  return blocks;
}

std::uintptr_t NextMovable() {
  static std::uintptr_t next = 0x20001;
  std::uintptr_t h = next;
  next += 2;
  return h;
}

Block* Find(const void* handle) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(handle));
  return it == Blocks().end() ? nullptr : &it->second;
}

void* Alloc(UINT flags, DWORD bytes) {
  Block b;
  b.size = bytes;
  b.fixed = (flags & GMEM_MOVEABLE) == 0;
  std::size_t n = bytes ? bytes : 1;
  b.mem.reset(new (std::nothrow) BYTE[n]);
  if (!b.mem) return nullptr;
  std::memset(b.mem.get(), (flags & GMEM_ZEROINIT) ? 0 : 0xCD, n);
  std::uintptr_t h = b.fixed ? reinterpret_cast<std::uintptr_t>(b.mem.get()) : NextMovable();
  Blocks().emplace(h, std::move(b));
  return reinterpret_cast<void*>(h);
}

void* Lock(const void* handle) {
  Block* b = Find(handle);
  if (!b) return nullptr;
  if (b->data) {  // a resource
    ++b->locks;
    return const_cast<BYTE*>(b->data);
  }
  if (b->size == 0 && !b->fixed) return nullptr;
  ++b->locks;
  return b->mem.get();
}

BOOL Unlock(const void* handle) {
  Block* b = Find(handle);
  if (!b || b->locks == 0) return FALSE;
  return --b->locks > 0;
}

bool FreeBlock(const void* handle) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(handle));
  if (it == Blocks().end() || it->second.data) return false;
  Blocks().erase(it);
  return true;
}

}  // namespace

namespace win16 {

HGLOBAL ResourceHandle(HINSTANCE owner, const void* entry, const BYTE* data, DWORD size) {
  for (auto& [h, b] : Blocks()) {
    if (b.entry == entry && b.owner == owner) {
      ++b.loads;
      return reinterpret_cast<HGLOBAL>(h);
    }
  }
  Block b;
  b.data = data;
  b.size = size;
  b.owner = owner;
  b.entry = entry;
  b.loads = 1;
  std::uintptr_t h = NextMovable();
  Blocks().emplace(h, std::move(b));
  return reinterpret_cast<HGLOBAL>(h);
}

void DropResourceHandles(HINSTANCE owner) {
  for (auto it = Blocks().begin(); it != Blocks().end();) {
    if (it->second.data && it->second.owner == owner) it = Blocks().erase(it);
    else ++it;
  }
}

}  // namespace win16

using win16::Guard;

SUITE_EXPORT HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
  return Guard<HGLOBAL>(nullptr, [&] { return static_cast<HGLOBAL>(Alloc(flags, bytes)); });
}
SUITE_EXPORT void* GlobalLock(HGLOBAL mem) { return Lock(mem); }
// TRUE while the block stays locked, FALSE once its lock count is back to 0.
SUITE_EXPORT BOOL GlobalUnlock(HGLOBAL mem) { return Unlock(mem); }
// nullptr when freed, the handle itself when it is not a block.
SUITE_EXPORT HGLOBAL GlobalFree(HGLOBAL mem) { return FreeBlock(mem) ? nullptr : mem; }
SUITE_EXPORT DWORD GlobalSize(HGLOBAL mem) {
  Block* b = Find(mem);
  return b ? b->size : 0;
}

SUITE_EXPORT HLOCAL LocalAlloc(UINT flags, UINT bytes) {
  return Guard<HLOCAL>(nullptr, [&] { return static_cast<HLOCAL>(Alloc(flags, bytes)); });
}
SUITE_EXPORT void* LocalLock(HLOCAL mem) { return Lock(mem); }
SUITE_EXPORT BOOL LocalUnlock(HLOCAL mem) { return Unlock(mem); }
SUITE_EXPORT HLOCAL LocalFree(HLOCAL mem) { return FreeBlock(mem) ? nullptr : mem; }
SUITE_EXPORT UINT LocalSize(HLOCAL mem) {
  Block* b = Find(mem);
  return b ? b->size : 0;
}

// Resource memory: LockResource also locks global blocks, as it does on
// Windows, where both are global memory.
SUITE_EXPORT void* LockResource(HGLOBAL mem) { return Lock(mem); }
SUITE_EXPORT BOOL UnlockResource(HGLOBAL mem) { return Unlock(mem); }
// Each LoadResource is matched by one FreeResource; the handle goes at the
// last. FALSE when done, TRUE when the handle is not a loaded resource.
SUITE_EXPORT BOOL FreeResource(HGLOBAL mem) {
  auto it = Blocks().find(reinterpret_cast<std::uintptr_t>(mem));
  if (it == Blocks().end() || !it->second.data) return TRUE;
  if (--it->second.loads <= 0) Blocks().erase(it);
  return FALSE;
}
