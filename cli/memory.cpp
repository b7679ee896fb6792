// Parsing a large interchange builds a model of a few times the input's size. On
// virtual machines the first touch of each 4 KiB page is expensive and TLB misses
// dominate the walk over the model, so the program asks the kernel for transparent
// huge pages on the memory it is about to fill. This changes speed only: where the
// kernel declines, every call here is a harmless no-op.
#include "memory.hpp"

#include <cstdint>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define TARVOXEL_HAVE_HEAP_TUNING 1
#endif

namespace tarvoxel::cli {

namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kWorthIt = std::size_t{8} << 20;  // below this the faults are cheap

// Asks for transparent huge pages over the untouched memory [p, p + n).
void advise_huge_pages(void* p, std::size_t n) {
#ifdef TARVOXEL_HAVE_HEAP_TUNING
  if (n < kWorthIt) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + n) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace

void prepare_heap_for_input(std::size_t input_bytes) {
#ifdef TARVOXEL_HAVE_HEAP_TUNING
  if (input_bytes < kWorthIt) return;
  // Serve every allocation from the main heap and never hand grown memory back, so the
  // region advised below is the one the input and the model fill.
  ::mallopt(M_MMAP_MAX, 0);
  ::mallopt(M_TRIM_THRESHOLD, static_cast<int>(~0u >> 1));
  char* const start = static_cast<char*>(::sbrk(0));
  if (start == reinterpret_cast<char*>(-1)) return;
  // Grow the heap by the input plus room for the model (about three times a dense input,
  // and up to ~300 bytes for each of at most 500,000 short segments) with one block and
  // release it again. Only the block's header page is touched, so the rest stays free of
  // small pages (a huge page needs its whole 2 MiB untouched) and costs no resident
  // memory until used: the size is address space, not memory.
  const std::size_t want = input_bytes * 4 + (std::size_t{160} << 20);
  void* block = ::malloc(want);
  if (block == nullptr) return;
  ::free(block);
  char* const end = static_cast<char*>(::sbrk(0));
  if (end > start) advise_huge_pages(start, static_cast<std::size_t>(end - start));
#else
  (void)input_bytes;
#endif
}

}  // namespace tarvoxel::cli
