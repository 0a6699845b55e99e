// The heap counter of heapcount.h: malloc and its kin defined here, in the
// executable, take precedence over the C library's for every library loaded
// (the drivers too, which the driver manager opens at run time), and hand
// each call to the C library's own allocator. Sizes come from
// malloc_usable_size, so a free needs no table of its own.
#include "bench/heapcount.h"

#include <errno.h>
#include <malloc.h>

#include <atomic>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

std::atomic<long long> g_held{0};
std::atomic<long long> g_peak{0};

void Took(void* p) {
  if (p == nullptr) return;
  const long long held = g_held += static_cast<long long>(malloc_usable_size(p));
  long long peak = g_peak.load(std::memory_order_relaxed);
  while (held > peak && !g_peak.compare_exchange_weak(peak, held)) {
  }
}

void Giving(void* p) {
  if (p != nullptr) g_held -= static_cast<long long>(malloc_usable_size(p));
}

}  // namespace

extern "C" {

void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  Took(p);
  return p;
}

void* calloc(size_t count, size_t n) {
  void* p = __libc_calloc(count, n);
  Took(p);
  return p;
}

void* realloc(void* old, size_t n) {
  Giving(old);
  void* p = __libc_realloc(old, n);
  if (p == nullptr && n != 0 && old != nullptr) {
    Took(old);  // the old block is kept
    return nullptr;
  }
  Took(p);
  return p;
}

void free(void* p) {
  Giving(p);
  __libc_free(p);
}

void* memalign(size_t alignment, size_t n) {
  void* p = __libc_memalign(alignment, n);
  Took(p);
  return p;
}

void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }

int posix_memalign(void** pp, size_t alignment, size_t n) {
  void* p = memalign(alignment, n);
  if (p == nullptr) return ENOMEM;
  *pp = p;
  return 0;
}

void* valloc(size_t n) { return memalign(4096, n); }

void* reallocarray(void* old, size_t count, size_t n) {
  if (n != 0 && count > static_cast<size_t>(-1) / n) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(old, count * n);
}

}  // extern "C"

namespace bench {

long long HeapBytes() { return g_held.load(); }

void MarkHeapPeak() { g_peak = g_held.load(); }

long long HeapPeak() { return g_peak.load(); }

}  // namespace bench
