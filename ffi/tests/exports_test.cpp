// The exports against the core: every producer must hand out exactly the core's text
// (NUL bytes as spaces) or fail with exactly the core's error text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bdew/bdew_profile.hpp"
#include "edifact/generators.hpp"
#include "edifact/model.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"
#include "edifact/syntax_layer.hpp"
#include "ffi_fixtures.hpp"
#include "lumabrisk_bridge/lumabrisk.hpp"
#include "report.hpp"
#include "tarvoxel.h"
#include "validate_document.hpp"

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
// Defined only on Linux builds without AddressSanitizer; it gates the address-space death test at
// the end of this file, which needs setrlimit and /proc/self/statm.
#define TARVOXEL_TEST_RLIMIT 1
#endif

namespace tarvoxel {
namespace {

using testing::bytes_of;

// One enumerator per producing export; call() maps each one to its export and from_core() to the
// matching core pipeline, so both sides of a comparison come from the same enumerator.
enum class Producer { Validate, ParseEdifact, ValidateBdew, GenerateContrl, GenerateAperak, Lumabrisk };

constexpr Producer kAllProducers[] = {Producer::Validate,       Producer::ParseEdifact,
                                      Producer::ValidateBdew,   Producer::GenerateContrl,
                                      Producer::GenerateAperak, Producer::Lumabrisk};

// Used only for failure traces; the trailing "?" is reached only for a value outside the
// enumerators.
const char* name_of(Producer p) {
  switch (p) {
    case Producer::Validate: return "tarvoxel_validate";
    case Producer::ParseEdifact: return "tarvoxel_parse_edifact";
    case Producer::ValidateBdew: return "tarvoxel_validate_bdew";
    case Producer::GenerateContrl: return "tarvoxel_generate_contrl";
    case Producer::GenerateAperak: return "tarvoxel_generate_aperak";
    case Producer::Lumabrisk: return "tarvoxel_to_lumabrisk_json";
  }
  return "?";
}

// The date is passed only to tarvoxel_validate_bdew; the other exports take the buffer alone.
char* call(Producer p, const std::uint8_t* data, std::size_t len, const char* date) {
  switch (p) {
    case Producer::Validate: return tarvoxel_validate(data, len);
    case Producer::ParseEdifact: return tarvoxel_parse_edifact(data, len);
    case Producer::ValidateBdew: return tarvoxel_validate_bdew(data, len, date);
    case Producer::GenerateContrl: return tarvoxel_generate_contrl(data, len);
    case Producer::GenerateAperak: return tarvoxel_generate_aperak(data, len);
    case Producer::Lumabrisk: return tarvoxel_to_lumabrisk_json(data, len);
  }
  return nullptr;
}

// What a call gave: the result text, or NULL and the last-error text after it.
struct Outcome {
  // With ok true, text is the returned result; with ok false, text is the last-error text read
  // right after the call. The defaulted == compares both fields.
  bool ok = false;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so a failed comparison prints which
// side failed and the full text.
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << (o.ok ? "text " : "NULL, last error ") << ::testing::PrintToString(o.text);
}

// Applies the same NUL-to-space rule as the library's result copies, so core text can be compared
// byte for byte; "IC\0" "01" becomes "IC 01".
std::string spaced(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

// Calls the export on a new thread, so its last-error text starts empty and any change
// to it is this call's. A successful call must leave it empty.
Outcome through_library(Producer p, const std::string& input, const char* date) {
  // error_after_success stays "" when the call fails, so the check after the join only applies to
  // successful calls.
  Outcome out;
  std::string error_after_success;
  std::thread([&] {
    char* text = call(p, bytes_of(input), input.size(), date);
    out.ok = text != nullptr;
    if (text != nullptr) {
      // Copying up to the first NUL reads the whole result, because the library has already turned
      // every embedded NUL into a space.
      out.text = text;
      tarvoxel_free_string(text);
      error_after_success = tarvoxel_last_error();
    } else {
      out.text = tarvoxel_last_error();
    }
  }).join();
  EXPECT_EQ(error_after_success, "") << name_of(p) << " changed the last error on success";
  return out;
}

// Rebuilds each export from the core: validate works on the raw bytes, while every other producer
// parses first and reports a parse failure as its own outcome.
Outcome from_core(Producer p, const std::string& input, std::string_view date) {
  auto text = [](std::string s) { return Outcome{true, spaced(std::move(s))}; };
  if (p == Producer::Validate) return text(report_to_json(validate_document(input)));
  auto parsed = parse_interchange(input);
  if (!parsed.ok()) return Outcome{false, spaced(core_error_message(parsed.error()))};
  const Interchange& ic = parsed.value();
  switch (p) {
    case Producer::ParseEdifact: return text(summary_to_json(ic));
    case Producer::ValidateBdew: return text(report_to_json(validate_bdew(ic, date)));
    // The CONTRL acceptance flag is the syntax layer's syntax_valid, as in the export.
    case Producer::GenerateContrl: return text(generate_contrl(ic, validate_syntax(ic).syntax_valid));
    case Producer::GenerateAperak:
      // The reference must match kAperakReference in the exports, or every APERAK comparison
      // differs.
      return text(generate_aperak(ic, validate_document(input), "APERAK-1"));
    case Producer::Lumabrisk: {
      auto converted = to_lumabrisk_json(ic);
      if (!converted.ok()) return Outcome{false, spaced(core_error_message(converted.error()))};
      return text(converted.value().json);
    }
    // Already returned before the parse, so it only ends the switch.
    case Producer::Validate: break;
  }
  return {};
}

struct NamedInput {
  const char* name;
  std::string bytes;
};

// Each input goes through all six producers. They cover EDIFACT and XML, a one-byte buffer,
// embedded NULs, a count past 32 bits, a non-UTF-8 byte and a missing final segment terminator.
std::vector<NamedInput> inputs() {
  using testing::kCount2Pow32;
  using testing::kInvoicD96a;
  using testing::kNulReferences;
  using testing::kOrders;
  using testing::kUblInvoice;
  return {
      {"invoic", kInvoicD96a},
      {"orders", kOrders},
      {"ubl invoice", kUblInvoice},
      {"one byte", "x"},
      {"una only", "UNA:+.? '"},
      {"nul references", kNulReferences},
      {"count 2^32", kCount2Pow32},
      {"latin-1 text", "UNB+UNOC:3+S\xe4nder:14+R:14+261209:1030+X1'UNZ+0+X1'"},
      {"unterminated", "UNB+UNOC:3+S:14+R:14+261209:1030+X1'UNZ+0+X1"},
  };
}

TEST(Producers, GiveTheCoreTextOrTheCoreError) {
  for (const NamedInput& in : inputs()) {
    for (Producer p : kAllProducers) {
      SCOPED_TRACE(std::string(name_of(p)) + " on " + in.name);
      // The same date string reaches both sides; for well-formed UTF-8 the export passes it on
      // unchanged, as BdewReferenceDate checks.
      EXPECT_EQ(through_library(p, in.bytes, "2026-04-01"),
                from_core(p, in.bytes, "2026-04-01"));
    }
  }
}

// The buffer test runs before anything else, so even a NULL or non-UTF-8 date gives the same
// refusal. Each call runs on a new thread, so the text read is this call's.
TEST(Producers, RefuseNullOrEmptyBufferFirst) {
  const std::string doc = testing::kInvoicD96a;
  struct Case {
    const char* name;
    const std::uint8_t* data;
    std::size_t len;
  };
  const Case cases[] = {{"NULL with length", nullptr, 5},
                        {"NULL without length", nullptr, 0},
                        {"length 0", bytes_of(doc), 0}};
  const Outcome refused{false, "Null or empty input buffer"};
  for (const Case& c : cases) {
    for (Producer p : kAllProducers) {
      for (const char* date : {"2026-04-01", "\xff", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(std::string(name_of(p)) + ", " + c.name);
        Outcome out;
        std::thread([&] {
          out.ok = call(p, c.data, c.len, date) != nullptr;
          out.text = tarvoxel_last_error();
        }).join();
        EXPECT_EQ(out, refused);
      }
    }
  }
}

// used is the date the core must receive: invalid UTF-8 or NULL falls back to DEFAULT_BDEW_DATE,
// while an empty string, trailing text or a non-date is passed on whole.
TEST(Producers, BdewReferenceDate) {
  struct Case {
    const char* name;
    const char* date;
    std::string_view used;
  };
  const Case cases[] = {
      {"absent", nullptr, DEFAULT_BDEW_DATE},
      {"not UTF-8", "2024-04-01\xc3", DEFAULT_BDEW_DATE},
      {"lone continuation byte", "\x80", DEFAULT_BDEW_DATE},
      {"empty, passed on", "", ""},
      {"older rule set", "2024-04-01", "2024-04-01"},
      {"trailing text, passed whole", "2025-06-06T12:00 and more", "2025-06-06T12:00 and more"},
      {"no date at all", "soon", "soon"},
  };
  for (const std::string& doc : {testing::kInvoicD96a, testing::kOrders}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(through_library(Producer::ValidateBdew, doc, c.date),
                from_core(Producer::ValidateBdew, doc, c.used));
    }
  }
}

TEST(Producers, NamedFailureTexts) {
  const Outcome ubl = through_library(Producer::ParseEdifact, testing::kUblInvoice, nullptr);
  EXPECT_FALSE(ubl.ok);
  // rfind(prefix, 0) == 0 is a starts-with test; the text after the prefix comes from the parser.
  EXPECT_EQ(ubl.text.rfind("EDIFACT syntax error: ", 0), 0u) << ubl.text;

  EXPECT_EQ(through_library(Producer::Lumabrisk, testing::kOrders, nullptr),
            (Outcome{false, "Unsupported: No EDIFACT INVOIC message found in interchange"}));

  const Outcome report = through_library(Producer::Validate, "x", nullptr);
  EXPECT_TRUE(report.ok);
  EXPECT_EQ(report.text.rfind("{", 0), 0u) << report.text;
}

TEST(Producers, OversizedInterchangeIsAResourceLimit) {
  // One byte over the core's limit, so the parse must refuse with a resource-limit error instead
  // of parsing.
  const std::string big(MAX_INTERCHANGE_BYTES + 1, 'A');
  EXPECT_EQ(through_library(Producer::ParseEdifact, big, nullptr),
            (Outcome{false, "Resource limit exceeded: Interchange exceeds 67108864 byte limit"}));
}

// The order matters: a failure sets the text, a later success must keep it, a failure on another
// thread must not touch it, and only the next failure here replaces it.
TEST(LastError, KeptUntilTheNextFailureOfTheSameThread) {
  std::thread([] {
    const char* initial = tarvoxel_last_error();
    ASSERT_NE(initial, nullptr);
    EXPECT_STREQ(initial, "");

    EXPECT_EQ(tarvoxel_to_lumabrisk_json(bytes_of(testing::kOrders), testing::kOrders.size()),
              nullptr);
    const std::string first = tarvoxel_last_error();
    EXPECT_EQ(first, "Unsupported: No EDIFACT INVOIC message found in interchange");

    char* summary = tarvoxel_parse_edifact(bytes_of(testing::kOrders), testing::kOrders.size());
    ASSERT_NE(summary, nullptr);
    tarvoxel_free_string(summary);
    EXPECT_EQ(tarvoxel_last_error(), first);

    // A failure on another thread stays there; this thread never sees it.
    std::string other_initial, other_after;
    std::thread([&] {
      other_initial = tarvoxel_last_error();
      EXPECT_EQ(tarvoxel_validate(nullptr, 1), nullptr);
      other_after = tarvoxel_last_error();
    }).join();
    EXPECT_EQ(other_initial, "");
    EXPECT_EQ(other_after, "Null or empty input buffer");
    EXPECT_EQ(tarvoxel_last_error(), first);

    EXPECT_EQ(tarvoxel_generate_contrl(nullptr, 0), nullptr);
    EXPECT_STREQ(tarvoxel_last_error(), "Null or empty input buffer");
  }).join();
}

TEST(Frame, VersionAndFreeNull) {
  const char* v = tarvoxel_version();
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v, "1.0.0");
  // The version is a static array, so every call returns the same pointer.
  EXPECT_EQ(tarvoxel_version(), v);
  tarvoxel_free_string(nullptr);
}

TEST(Frame, ResultTextFreedOnAnotherThread) {
  char* text = tarvoxel_validate(bytes_of(testing::kInvoicD96a), testing::kInvoicD96a.size());
  ASSERT_NE(text, nullptr);
  // Results are plain malloc blocks not tied to the producing thread, so any thread may release
  // them.
  std::thread([text] { tarvoxel_free_string(text); }).join();
}

// The width of std::size_t decides whether a declared count of 2^32 is a number.
TEST(PlatformWidth, DeclaredCountOf2Pow32) {
  // 4294967295 fits every size_t width; the next value only fits a 64-bit one.
  EXPECT_EQ(parse_unsigned_count("4294967295"), std::optional<std::size_t>(4294967295u));
  auto parsed = parse_interchange(testing::kCount2Pow32);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  const auto messages = all_messages(parsed.value());
  ASSERT_EQ(messages.size(), 1u);
  const std::optional<std::size_t> declared = messages[0]->declared_segment_count;
  // Only the branch for this build's width is compiled.
  if constexpr (sizeof(std::size_t) == 4) {
    EXPECT_EQ(parse_unsigned_count("4294967296"), std::nullopt);
    EXPECT_EQ(declared, std::nullopt);
  } else {
    EXPECT_EQ(parse_unsigned_count("4294967296"),
              std::optional<std::size_t>(static_cast<std::size_t>(1) << 32));
    EXPECT_EQ(declared, std::optional<std::size_t>(static_cast<std::size_t>(1) << 32));
  }
}

#if defined(TARVOXEL_TEST_RLIMIT)
// Caps the address space just above what the process already uses, parses a large
// interchange and exits 0 when the call came back NULL with the earlier last-error text.
[[noreturn]] void parse_without_memory(const std::string& many) {
  (void)tarvoxel_validate(nullptr, 0);  // a known last-error text to keep
  // The first field of /proc/self/statm is the process's total size in pages. A zero reading exits
  // with 3, before any cap is set.
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  if (pages == 0) std::_Exit(3);
  // Each page is counted as 4096 bytes, plus 8 MiB of headroom; 10000 pages give 40,960,000 +
  // 8,388,608 = 49,348,608 bytes.
  const rlim_t cap = static_cast<rlim_t>(pages) * 4096u + (8u << 20);
  const rlimit limit{cap, cap};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(4);
  char* out = tarvoxel_parse_edifact(bytes_of(many), many.size());
  // Exit codes: 3 means no statm reading, 4 means setrlimit failed, 5 means the parse succeeded
  // anyway, 1 means the last error changed, and 0 means the failure was contained.
  if (out != nullptr) std::_Exit(5);  // the cap did not bite (e.g. under an emulator)
  const bool kept = std::string_view(tarvoxel_last_error()) == "Null or empty input buffer";
  std::_Exit(kept ? 0 : 1);
}

// Exhausted memory inside the core (std::bad_alloc) must come back as NULL with the
// previous last-error text, not as a crash or an exception in the caller.
TEST(ContainmentDeathTest, OutOfMemoryInsideTheCore) {
  // The fast style forks without re-executing the test binary.
  GTEST_FLAG_SET(death_test_style, "fast");  // fork only: also under an emulator
  std::string many = "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC1'"
                     "UNH+1+ORDERS:D:96A:UN:EAN008'";
  // Each FTX segment is 30 bytes, so 400000 of them make about 12 MB, more than the 8 MiB
  // headroom. The UNT count 400002 covers UNH, the FTX segments and UNT itself.
  for (int i = 0; i < 400000; ++i) many += "FTX+AAI+++some free text here'";
  many += "UNT+400002+1'UNZ+1+IC1'";
  int code = -1;
  // Exit 0 passes. Exit 5 also passes the death check, and is then turned into a skip below.
  const auto contained_or_no_cap = [&code](int status) {
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code == 0 || code == 5;
  };
  EXPECT_EXIT(parse_without_memory(many), contained_or_no_cap, "") << "child exit code " << code;
  if (code == 5) GTEST_SKIP() << "the address-space cap had no effect here";
}
#endif

}  // namespace
}  // namespace tarvoxel
