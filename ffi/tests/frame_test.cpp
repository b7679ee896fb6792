// The frame on its own: result texts, the last-error slot and the containment boundary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "frame.hpp"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace tarvoxel::ffi {
namespace {

using namespace std::string_literals;

TEST(ToCString, NulBytesBecomeSpacesAndTheLengthIsKept) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"UNB+UNOC:3'", "UNB+UNOC:3'"},
      {"\0"s, " "},
      {"IC\0\0" "01\0"s, "IC  01 "},
      {std::string(100000, '\0'), std::string(100000, ' ')},
  };
  for (const auto& c : cases) {
    char* block = to_c_string(std::string(c.in));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::strlen(block), c.in.size());
    EXPECT_EQ(std::string(block), c.out);
    free_c_string(block);
  }
  free_c_string(nullptr);
}

TEST(LastErrorSlot, EmptyOnANewThreadThenEachFailureReplacesTheText) {
  std::thread([] {
    const char* initial = last_error_text();
    ASSERT_NE(initial, nullptr);
    EXPECT_STREQ(initial, "");
    set_last_error("first");
    EXPECT_STREQ(last_error_text(), "first");
    set_last_error("EDIFACT syntax error: bad \0byte"s);
    EXPECT_EQ(std::string(last_error_text()), "EDIFACT syntax error: bad  byte");
    set_last_error("");
    EXPECT_STREQ(last_error_text(), "");
  }).join();
}

struct NotAnException {};

TEST(Contain, StopsEveryThrowAndKeepsTheLastError) {
  const auto throwers = {
      +[]() -> char* { throw std::bad_alloc(); },
      +[]() -> char* { throw std::runtime_error("broken invariant"); },
      +[]() -> char* { throw 42; },
      +[]() -> char* { throw NotAnException{}; },
  };
  for (const auto& body : throwers) {
    std::thread([&] {
      EXPECT_EQ(contain(body), nullptr);
      EXPECT_STREQ(last_error_text(), "");
      set_last_error("earlier failure");
      EXPECT_EQ(contain(body), nullptr);
      EXPECT_STREQ(last_error_text(), "earlier failure");
    }).join();
  }
  char* passed = contain([] { return to_c_string("fine"); });
  ASSERT_NE(passed, nullptr);
  EXPECT_STREQ(passed, "fine");
  free_c_string(passed);
}

// Code that runs during thread exit after the slot was released (here a thread_local
// destructor registered before the slot) must neither crash nor bring the slot back.
struct LateCaller {
  std::string* seen = nullptr;
  ~LateCaller() {
    if (seen == nullptr) return;
    set_last_error("too late");
    *seen = last_error_text();
  }
};

TEST(LastErrorSlot, CallsAfterReleaseAtThreadExitAreHarmless) {
  std::string seen = "not run";
  std::thread([&] {
    thread_local LateCaller late;
    late.seen = &seen;
    set_last_error("live text");  // creates the slot after the late caller
  }).join();
#if defined(_WIN32)
  // Thread-exit order between the C++ runtime and TLS callbacks is not fixed there.
  EXPECT_TRUE(seen == "" || seen == "too late") << seen;
#else
  EXPECT_EQ(seen, "");
#endif
}


#if defined(_WIN32)
// Committed private memory of the process, summed over its address space.
long long committed_private_bytes() {
  long long total = 0;
  MEMORY_BASIC_INFORMATION region;
  const char* at = nullptr;
  while (VirtualQuery(at, &region, sizeof region) == sizeof region) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
      total += static_cast<long long>(region.RegionSize);
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return total;
}

// Valgrind covers this on Linux; here the committed memory shows whether each ended
// thread's text went back.
TEST(LastErrorSlot, ReleasedWhenTheThreadDetaches) {
  const std::string big(1u << 20, 'e');
  std::thread([&] { set_last_error(big); }).join();
  const long long before = committed_private_bytes();
  for (int i = 0; i < 256; ++i) std::thread([&] { set_last_error(big); }).join();
  const long long grown = committed_private_bytes() - before;
  EXPECT_LT(grown, 64ll << 20) << "256 threads left " << (grown >> 20) << " MiB behind";
}
#endif

}  // namespace
}  // namespace tarvoxel::ffi
