/*
 * Checks that the parallel loop covers its indices exactly once, keeps signals away from its
 * helper threads and hands an exception on to its caller.
 */
#include "platform/parallel.h"

#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(Parallel, CallsEachIndexOnceOnThreadsThatTakeNoSignals) {
  const std::thread::id caller = std::this_thread::get_id();
  // The counts include no work at all and fewer indices than the 4 passed to the loop.
  for (const std::size_t count : {0, 1, 3, 1000}) {
    std::vector<std::atomic<int>> calls(count);
    std::atomic<int> helpers_taking_signals = 0;
    for_each_index_in_parallel(count, 4, [&](std::size_t i) {
      ++calls[i];
      sigset_t blocked;
      // Without a new set, pthread_sigmask only reads the mask of the thread. The calling thread
      // may run indices too and is left out of the check below.
      pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
      if (std::this_thread::get_id() != caller && !sigismember(&blocked, SIGTERM)) ++helpers_taking_signals;
    });
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i], 1) << i << " of " << count;
    EXPECT_EQ(helpers_taking_signals, 0);
  }
}

TEST(Parallel, ThrowsAgainWhatACallThrew) {
  std::atomic<int> calls = 0;
  const auto work = [&](std::size_t i) {
    ++calls;
    if (i == 10) throw std::runtime_error("index 10");
  };
  EXPECT_THAT([&] { for_each_index_in_parallel(100000, 4, work); },
              testing::ThrowsMessage<std::runtime_error>("index 10"));
  EXPECT_LT(calls, 100000) << "the calls not yet begun are left out";
}

}  // namespace
}  // namespace platform
