// Whether the two threads of a hand-over can both run at once: the cores the
// process may use (its affinity mask) and how busy other programs keep them,
// read from the kernel's per-core times a few times a second.
#include "db/coreroom.h"

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// How often the room is looked at again: long enough that reading the
// kernel's times costs nothing beside the hand-overs between, short enough
// that a build started meanwhile stops the polling within a moment.
constexpr std::chrono::milliseconds kLookAgain(100);

// Two threads poll and answer: they need two cores, less a margin for the
// kernel's own accounting, which counts in whole ticks.
constexpr double kCoresNeeded = 1.5;

struct Sample {
  unsigned long long nBusyTicks = 0;   // of the cores in the mask, anyone's
  unsigned long long nTotalTicks = 0;  // of the cores in the mask
  long long nOwnNanoseconds = 0;       // the process's own CPU time
  int nCores = 0;
  bool bValid = false;
};

// The cores in the mask, their ticks from /proc/stat, and the process's time.
Sample TakeSample() {
  Sample sample;
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) != 0) return sample;
  sample.nCores = CPU_COUNT(&mask);
  timespec own{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0) return sample;
  sample.nOwnNanoseconds = own.tv_sec * 1000000000LL + own.tv_nsec;
  FILE* pFile = std::fopen("/proc/stat", "re");
  if (pFile == nullptr) return sample;
  char szLine[512];
  int nSeen = 0;
  while (std::fgets(szLine, sizeof szLine, pFile) != nullptr) {
    int nCpu = 0;
    unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                       steal = 0;
    if (std::strncmp(szLine, "cpu", 3) != 0 || szLine[3] < '0' || szLine[3] > '9') continue;
    if (std::sscanf(szLine, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &nCpu, &user, &nice,
                    &system, &idle, &iowait, &irq, &softirq, &steal) < 5)
      continue;
    if (nCpu < 0 || nCpu >= CPU_SETSIZE || !CPU_ISSET(nCpu, &mask)) continue;
    const unsigned long long busy = user + nice + system + irq + softirq + steal;
    sample.nBusyTicks += busy;
    sample.nTotalTicks += busy + idle + iowait;
    ++nSeen;
  }
  std::fclose(pFile);
  sample.bValid = nSeen == sample.nCores;
  return sample;
}

// The busy cores, less the process's own, between two samples.
double OthersBusyCores(const Sample& before, const Sample& after) {
  const double dTicks = static_cast<double>(after.nTotalTicks - before.nTotalTicks);
  if (dTicks <= 0 || after.nCores == 0) return 0;
  static const double dTicksPerSecond = static_cast<double>(sysconf(_SC_CLK_TCK));
  const double dWallSeconds = dTicks / after.nCores / dTicksPerSecond;
  const double dBusySeconds =
      static_cast<double>(after.nBusyTicks - before.nBusyTicks) / dTicksPerSecond;
  const double dOwnSeconds = (after.nOwnNanoseconds - before.nOwnNanoseconds) / 1e9;
  const double dOthers = (dBusySeconds - dOwnSeconds) / dWallSeconds;
  return dOthers > 0 ? dOthers : 0;
}

class Room {
 public:
  bool MayPoll() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    if (now >= m_nNextLook.load(std::memory_order_relaxed)) LookAgain();
    return m_bMayPoll.load(std::memory_order_relaxed);
  }

 private:
  void LookAgain() {
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock()) return;  // the other thread is looking
    const Sample sample = TakeSample();
    // Until two samples tell how busy the cores are, the threads sleep.
    const bool bMayPoll = sample.bValid && m_last.bValid && m_last.nCores == sample.nCores &&
                          coreroom::LeavesRoomForTwo(sample.nCores, OthersBusyCores(m_last, sample));
    m_last = sample;
    m_bMayPoll.store(bMayPoll, std::memory_order_relaxed);
    m_nNextLook.store(
        (std::chrono::steady_clock::now() + kLookAgain).time_since_epoch().count(),
        std::memory_order_relaxed);
  }

  std::mutex m_mutex;
  Sample m_last;  // under m_mutex
  std::atomic<bool> m_bMayPoll{false};
  std::atomic<std::chrono::steady_clock::rep> m_nNextLook{0};
};

}  // namespace

namespace coreroom {

bool LeavesRoomForTwo(int nCores, double dOthersBusyCores) {
  return nCores - dOthersBusyCores >= kCoresNeeded;
}

bool MayPoll() {
  static Room room;
  return room.MayPoll();
}

}  // namespace coreroom
