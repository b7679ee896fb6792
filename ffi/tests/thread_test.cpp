// Many threads at once on one shared input: results equal to a single-threaded run,
// failures on one thread invisible to the others, results released by another thread,
// and every last-error slot released at thread exit (run under valgrind or LeakSanitizer
// to see that). Exits 0 when all checks hold.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ffi_fixtures.hpp"
#include "tarvoxel.h"

namespace {

using tarvoxel::testing::bytes_of;

std::atomic<int> g_failures{0};

void fail(int thread, const char* what, const std::string& detail) {
  ++g_failures;
  std::fprintf(stderr, "thread %d: %s: %s\n", thread, what, detail.c_str());
}

// Results are handed to a separate thread that releases them.
struct FreeQueue {
  std::mutex mutex;
  std::condition_variable ready;
  std::vector<char*> texts;
  bool closed = false;

  void push(char* text) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      texts.push_back(text);
    }
    ready.notify_one();
  }
  void close() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      closed = true;
    }
    ready.notify_one();
  }
  void drain() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      ready.wait(lock, [&] { return closed || !texts.empty(); });
      std::vector<char*> batch;
      batch.swap(texts);
      const bool done = closed;
      lock.unlock();
      for (char* t : batch) tarvoxel_free_string(t);
      lock.lock();
      if (done && texts.empty()) return;
    }
  }
};

std::string take(char* text) {
  std::string s = text != nullptr ? text : "";
  tarvoxel_free_string(text);
  return s;
}

// Thread-exit code that calls in after the thread's slot may be gone.
struct LateCaller {
  bool armed = false;
  ~LateCaller() {
    if (armed) (void)tarvoxel_parse_edifact(nullptr, 0);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Fewer rounds keep the run short under valgrind.
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 25;
  const std::string& shared = tarvoxel::testing::kInvoicD96a;
  const std::string& orders = tarvoxel::testing::kOrders;

  // Expected texts from a quiet run on a helper thread.
  std::string expected_report, expected_summary, expected_bdew, expected_contrl,
      expected_aperak, expected_lumabrisk_error, expected_parse_error;
  std::thread([&] {
    expected_report = take(tarvoxel_validate(bytes_of(shared), shared.size()));
    expected_summary = take(tarvoxel_parse_edifact(bytes_of(shared), shared.size()));
    expected_bdew = take(tarvoxel_validate_bdew(bytes_of(shared), shared.size(), nullptr));
    expected_contrl = take(tarvoxel_generate_contrl(bytes_of(shared), shared.size()));
    expected_aperak = take(tarvoxel_generate_aperak(bytes_of(shared), shared.size()));
    (void)tarvoxel_to_lumabrisk_json(bytes_of(orders), orders.size());
    expected_lumabrisk_error = tarvoxel_last_error();
    (void)tarvoxel_parse_edifact(reinterpret_cast<const std::uint8_t*>("<x/>"), 4);
    expected_parse_error = tarvoxel_last_error();
  }).join();
  if (expected_report.empty() || expected_summary.empty() || expected_bdew.empty() ||
      expected_lumabrisk_error.empty() || expected_parse_error.empty() ||
      expected_lumabrisk_error == expected_parse_error) {
    std::fprintf(stderr, "single-threaded run gave no usable expectations\n");
    return 1;
  }

  constexpr int kThreads = 12;
  FreeQueue queue;
  std::thread freer([&] { queue.drain(); });
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      thread_local LateCaller late;
      late.armed = true;
      start.arrive_and_wait();
      // Kind 0 never fails, kind 1 fails on empty input, kind 2 on a missing INVOIC,
      // kind 3 on an unparsable document.
      const int kind = t % 4;
      const std::string expected_error = kind == 0   ? ""
                                         : kind == 1 ? "Null or empty input buffer"
                                         : kind == 2 ? expected_lumabrisk_error
                                                     : expected_parse_error;
      if (std::strcmp(tarvoxel_last_error(), "") != 0) fail(t, "new thread", "last error not empty");
      for (int round = 0; round < rounds; ++round) {
        if (kind == 1) {
          if (tarvoxel_validate(bytes_of(shared), 0) != nullptr) fail(t, "empty", "not NULL");
        } else if (kind == 2) {
          if (tarvoxel_to_lumabrisk_json(bytes_of(orders), orders.size()) != nullptr)
            fail(t, "orders", "not NULL");
        } else if (kind == 3) {
          if (tarvoxel_generate_contrl(reinterpret_cast<const std::uint8_t*>("<x/>"), 4) != nullptr)
            fail(t, "xml", "not NULL");
        }
        struct Call {
          char* text;
          const std::string* expected;
          const char* name;
        };
        const Call calls[] = {
            {tarvoxel_validate(bytes_of(shared), shared.size()), &expected_report, "validate"},
            {tarvoxel_parse_edifact(bytes_of(shared), shared.size()), &expected_summary, "parse"},
            {tarvoxel_validate_bdew(bytes_of(shared), shared.size(), "2026-04-01"), &expected_bdew,
             "bdew"},
            {tarvoxel_generate_contrl(bytes_of(shared), shared.size()), &expected_contrl, "contrl"},
            {tarvoxel_generate_aperak(bytes_of(shared), shared.size()), &expected_aperak, "aperak"},
        };
        for (const Call& c : calls) {
          if (c.text == nullptr) {
            fail(t, c.name, std::string("NULL: ") + tarvoxel_last_error());
            continue;
          }
          if (*c.expected != c.text) fail(t, c.name, "text differs from a single-threaded run");
          queue.push(c.text);
        }
        if (expected_error != tarvoxel_last_error())
          fail(t, "last error", std::string("'") + tarvoxel_last_error() + "' instead of '" +
                                    expected_error + "'");
      }
    });
  }
  for (std::thread& th : threads) th.join();
  queue.close();
  freer.join();

  // Threads that only look at their slot, or only fail, and end.
  for (int i = 0; i < 4; ++i) {
    std::thread([] { (void)tarvoxel_last_error(); }).join();
    std::thread([] { (void)tarvoxel_generate_aperak(nullptr, 3); }).join();
  }

  if (std::strcmp(tarvoxel_last_error(), "") != 0) {
    std::fprintf(stderr, "main thread sees a failure of another thread\n");
    ++g_failures;
  }
  if (g_failures != 0) {
    std::fprintf(stderr, "%d failure(s)\n", g_failures.load());
    return 1;
  }
  return 0;
}
