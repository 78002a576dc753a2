/*
 * Hands out indexes from one atomic counter to the helper threads and to the caller, which works
 * alongside them, so a slow call holds up only its own thread.
 */
#include "platform/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/cleanup.h"

namespace platform {

void for_each_index_in_parallel(std::size_t count, std::size_t most_threads,
                                const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failure_lock;
  const auto take_turns = [&] {
    for (std::size_t i; (i = next++) < count;) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard lock(failure_lock);
        if (!failure) failure = std::current_exception();
        // Moves the counter to the end, so that no thread draws another index.
        next = count;
      }
    }
  };

  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t threads = std::min({count, most_threads, cores});
  std::vector<std::thread> helpers;
  {
    // A new thread inherits the signal mask in force when it is created.
    const SignalsBlocked blocked;
    try {
      while (helpers.size() + 1 < threads) helpers.emplace_back(take_turns);
    } catch (const std::system_error&) {
      // Fewer threads, or none: this one takes the turns that are left.
    }
  }
  take_turns();
  // Joined before the rethrow, since the helpers use this frame's counter, lock and failure.
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace platform
