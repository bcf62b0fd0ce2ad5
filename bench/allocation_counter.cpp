// Counts the allocations of the project's global allocation functions, which
// the benchmark links unchanged: the linker routes their calls of malloc and
// posix_memalign through the wrappers here (-Wl,--wrap=...), so nothing else
// is replaced and the allocation path stays the application's own.
#include "bench/allocation_counter.hpp"

#include <atomic>
#include <cstddef>

extern "C" {
void* __real_malloc(std::size_t size);
int __real_posix_memalign(void** out, std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<std::uint64_t> allocations{0};

}  // namespace

namespace bench {

std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace bench

extern "C" {

void* __wrap_malloc(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __real_malloc(size);
}

int __wrap_posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __real_posix_memalign(out, alignment, size);
}

}  // extern "C"
