// Whether a thread waiting for another of the process may poll for it rather
// than sleep; internal to the engine.
#pragma once

namespace coreroom {

// TRUE while the process may run on two cores or more (its affinity mask,
// which std::thread::hardware_concurrency ignores) and other programs leave
// it room for two threads on them: a thread polling on a core the other
// needs delays the very answer it waits for (a 100,000-row scan was 17
// times slower with one or two cores shared with busy programs). Looked at
// again every 100 ms; cheap to ask at every hand-over.
bool MayPoll();

// The rule itself: nCores in the mask, dOthersBusyCores of them kept busy by
// other programs (measured over the last moment).
bool LeavesRoomForTwo(int nCores, double dOthersBusyCores);

}  // namespace coreroom
