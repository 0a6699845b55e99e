// Movable memory blocks: handles to heap blocks that are locked to reach their bytes.
#pragma once

#include <cstddef>

#include "platform/core/types.h"

typedef struct MemBlockTag* HGLOBAL;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// nullptr when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Resizes, keeping the leading bytes; the handle may change. Fails (nullptr, the block
// untouched) while the block is locked or when the memory cannot be had.
HGLOBAL GlobalReAlloc(HGLOBAL hMem, size_t bytes, UINT flags);
// The block's bytes; each lock must be matched by an unlock.
void* GlobalLock(HGLOBAL hMem);
// TRUE while the block is still locked after this unlock.
BOOL GlobalUnlock(HGLOBAL hMem);
size_t GlobalSize(HGLOBAL hMem);  // 0 for nullptr
// Frees the block (also a locked one) and returns nullptr.
HGLOBAL GlobalFree(HGLOBAL hMem);

// Largest block GlobalAlloc / GlobalReAlloc will hand out; larger requests fail as if the
// memory had run out. Lets tests reach the failure paths. Returns the previous limit.
size_t SetMemoryBlockLimit(size_t maxBytes);
