// Work shared among the processor's cores.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

/// Calls `work(i)` once for every i below `count`, on as many threads as there are cores but no more than
/// `most_threads`, and returns when all calls have. The threads it starts take no signals. Where no thread
/// can be started, the calls are made here one after the other. An exception from a call is thrown again
/// here, and the calls not yet begun are left out.
void for_each_index_in_parallel(std::size_t count, std::size_t most_threads,
                                const std::function<void(std::size_t)>& work);

}  // namespace platform
