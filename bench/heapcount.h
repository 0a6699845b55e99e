// The bytes of heap memory the process holds, counted by a malloc of the
// benchmark's own that every library of the process calls (the engine, the
// driver manager and the drivers alike), and their peak since a mark: what
// one read or write of a long value costs, to the byte, without the noise of
// freed memory the allocator keeps resident.
#pragma once

#include <cstddef>

namespace bench {

// The bytes held now.
long long HeapBytes();
// Starts a window: its peak is counted from the bytes held now.
void MarkHeapPeak();
// The most bytes held at once since the mark.
long long HeapPeak();

}  // namespace bench
