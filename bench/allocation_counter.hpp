#pragma once

#include <cstdint>

namespace bench {

// Allocations made through the project's global allocation functions since
// the process started, from any thread.
std::uint64_t allocationCount();

}  // namespace bench
