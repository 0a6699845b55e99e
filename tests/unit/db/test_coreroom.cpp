// When a hand-over may poll: the cores of the affinity mask, less those other
// programs keep busy, must leave room for both threads.
#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>
#include <thread>

#include "db/coreroom.h"

TEST(CoreRoom, PollingNeedsRoomForBothThreads) {
  struct Case {
    int nCores;
    double dOthersBusy;
    bool bMayPoll;
  } cases[] = {
      {1, 0.0, false},  {2, 0.0, true},    {2, 0.4, true},   {2, 1.0, false},
      {2, 2.0, false},  {4, 2.0, true},    {4, 2.7, false},  {15, 12.0, true},
      {15, 14.0, false}, {15, 15.0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(coreroom::LeavesRoomForTwo(c.nCores, c.dOthersBusy), c.bMayPoll)
        << c.nCores << " cores, " << c.dOthersBusy << " busy";
}

// Pinned to one core (as `taskset -c 0` does), the process never polls, though
// the machine has more.
TEST(CoreRoom, OneCoreOfTheMaskNeverPolls) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int n = 0; n < CPU_SETSIZE; ++n)
    if (CPU_ISSET(n, &before)) {
      CPU_SET(n, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  bool bPolled = false;
  for (int n = 0; n < 3; ++n) {  // past two looks at the room
    std::this_thread::sleep_for(std::chrono::milliseconds(110));
    bPolled = bPolled || coreroom::MayPoll();
  }
  sched_setaffinity(0, sizeof before, &before);
  EXPECT_FALSE(bPolled);
}
