/*
 * A handle points to a heap tag that owns the bytes, their requested size and a lock count.
 * Allocation and resizing both get storage from AllocateBytes, which applies one shared limit, and
 * a lock hands out the raw address and bars resizing until its unlock.
 */
#include "platform/core/memblock.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "platform/core/diag.h"

struct MemBlockTag {
  std::unique_ptr<unsigned char[]> bytes;
  size_t size = 0;
  int locks = 0;
};

namespace {

size_t g_nLimit = SIZE_MAX;

// Storage of at least one byte, so a lock of an empty block still yields an address.
std::unique_ptr<unsigned char[]> AllocateBytes(size_t bytes, UINT flags) {
  // SIZE_MAX fails even under the default limit, which equals it.
  if (bytes > g_nLimit || bytes == SIZE_MAX) return nullptr;
  std::unique_ptr<unsigned char[]> p(new (std::nothrow) unsigned char[bytes ? bytes : 1]);
  if (p && (flags & GMEM_ZEROINIT)) std::memset(p.get(), 0, bytes);
  return p;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes) {
  std::unique_ptr<unsigned char[]> storage = AllocateBytes(bytes, flags);
  if (!storage) return nullptr;
  std::unique_ptr<MemBlockTag> block(new (std::nothrow) MemBlockTag);
  if (!block) return nullptr;
  block->bytes = std::move(storage);
  block->size = bytes;
  return block.release();  // the handle owns the block until GlobalFree
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, size_t bytes, UINT flags) {
  if (!hMem || hMem->locks > 0) return nullptr;
  std::unique_ptr<unsigned char[]> storage = AllocateBytes(bytes, flags);
  if (!storage) return nullptr;
  // Growing 10 bytes to 16 keeps 10; shrinking 16 to 10 also keeps 10, with no tail to clear.
  size_t keep = bytes < hMem->size ? bytes : hMem->size;
  std::memcpy(storage.get(), hMem->bytes.get(), keep);
  if (flags & GMEM_ZEROINIT) std::memset(storage.get() + keep, 0, bytes - keep);
  // Frees the old bytes, so addresses from earlier locks end here.
  hMem->bytes = std::move(storage);
  hMem->size = bytes;
  return hMem;
}

void* GlobalLock(HGLOBAL hMem) {
  if (!hMem) return nullptr;
  ++hMem->locks;
  return hMem->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  if (!hMem) return FALSE;
  ASSERT(hMem->locks > 0);
  // Without assertions, an unmatched unlock leaves the count at 0.
  if (hMem->locks > 0) --hMem->locks;
  return hMem->locks > 0;
}

size_t GlobalSize(HGLOBAL hMem) { return hMem ? hMem->size : 0; }

HGLOBAL GlobalFree(HGLOBAL hMem) {
  // For nullptr the owner is empty and deletes nothing.
  std::unique_ptr<MemBlockTag> owner(hMem);
  return nullptr;
}

size_t SetMemoryBlockLimit(size_t maxBytes) {
  size_t previous = g_nLimit;
  g_nLimit = maxBytes;
  return previous;
}
