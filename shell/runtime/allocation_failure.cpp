// Global allocation functions: an allocation that cannot be satisfied writes
// one line with its size to standard error and aborts the process at once,
// without unwinding. The nothrow forms keep their contract and give null.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// The size is printed so the line shows which request failed. abort then ends the process without
// unwinding, running destructors or running atexit handlers.
[[noreturn]] void allocationFailed(std::size_t size) {
  std::fprintf(stderr, "memory allocation of %zu bytes failed\n", size);
  std::abort();
}

// malloc(0) may give null. Asking for one byte instead keeps a zero-size new from looking like a
// failure.
void* tryAllocate(std::size_t size) noexcept { return std::malloc(size == 0 ? 1 : size); }

void* tryAllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  auto align = static_cast<std::size_t>(alignment);
  // posix_memalign needs an alignment that is a multiple of sizeof(void*). Smaller alignments are
  // raised to it, so 4 becomes 8 where pointers are 8 bytes.
  if (align < sizeof(void*)) align = sizeof(void*);
  void* p = nullptr;
  // posix_memalign reports failure through its return code. Any non-zero code counts as no memory.
  if (posix_memalign(&p, align, size == 0 ? 1 : size) != 0) return nullptr;
  return p;
}

// The throwing forms never give null and never throw bad_alloc. A failure ends the process
// instead.
void* allocate(std::size_t size) {
  void* p = tryAllocate(size);
  if (p == nullptr) allocationFailed(size);
  return p;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  void* p = tryAllocateAligned(size, alignment);
  if (p == nullptr) allocationFailed(size);
  return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms pass null through, as their contract requires.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return tryAllocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return tryAllocateAligned(size, a);
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
  return tryAllocateAligned(size, a);
}

// Every delete calls free, which matches because each new above takes its memory from malloc or
// posix_memalign. free accepts both, and it also accepts null.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
