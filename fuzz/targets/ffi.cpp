// The library's six producers through the C interface, on arbitrary bytes.
//
// Checks: each result is exactly the core's text with NUL bytes as spaces (so strlen is its
// full length), each failure returns NULL with the core's display text as the thread's
// last error, a success leaves the last error as it was, and every result goes back
// through tarvoxel_free_string (the leak checker sees any block left behind).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "bdew/bdew_profile.hpp"
#include "edifact/generators.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"
#include "edifact/syntax_layer.hpp"
#include "lumabrisk_bridge/lumabrisk.hpp"
#include "support/checks.hpp"
#include "tarvoxel.h"
#include "validate_document.hpp"

namespace {

std::string c_form(std::string text) {
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

std::string last_error() { return tarvoxel_last_error(); }

// One producer call: the result must be `expected`, or NULL with `error` as the last error.
template <class Call>
void expect(Call call, const std::optional<std::string>& expected, const std::string& error) {
  const std::string before = last_error();
  char* result = call();
  if (expected) {
    TARVOXEL_INVARIANT(result != nullptr);
    const std::string want = c_form(*expected);
    TARVOXEL_INVARIANT(std::strlen(result) == want.size());
    TARVOXEL_INVARIANT(std::string_view(result) == want);
    tarvoxel_free_string(result);
    TARVOXEL_INVARIANT(last_error() == before);
  } else {
    TARVOXEL_INVARIANT(result == nullptr);
    TARVOXEL_INVARIANT(last_error() == c_form(error));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    const std::string empty = "Null or empty input buffer";
    expect([&] { return tarvoxel_validate(data, 0); }, std::nullopt, empty);
    expect([&] { return tarvoxel_parse_edifact(data, 0); }, std::nullopt, empty);
    expect([&] { return tarvoxel_validate_bdew(data, 0, "2025-01-01"); }, std::nullopt, empty);
    expect([&] { return tarvoxel_generate_contrl(nullptr, 1); }, std::nullopt, empty);
    expect([&] { return tarvoxel_generate_aperak(data, 0); }, std::nullopt, empty);
    expect([&] { return tarvoxel_to_lumabrisk_json(data, 0); }, std::nullopt, empty);
    return 0;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tarvoxel::ValidationReport report = tarvoxel::validate_document(bytes);
  expect([&] { return tarvoxel_validate(data, size); }, tarvoxel::report_to_json(report), "");

  auto parsed = tarvoxel::parse_interchange(bytes);
  if (!parsed.ok()) {
    const std::string error = tarvoxel::core_error_message(parsed.error());
    expect([&] { return tarvoxel_parse_edifact(data, size); }, std::nullopt, error);
    expect([&] { return tarvoxel_validate_bdew(data, size, nullptr); }, std::nullopt, error);
    expect([&] { return tarvoxel_generate_contrl(data, size); }, std::nullopt, error);
    expect([&] { return tarvoxel_generate_aperak(data, size); }, std::nullopt, error);
    expect([&] { return tarvoxel_to_lumabrisk_json(data, size); }, std::nullopt, error);
    return 0;
  }
  const tarvoxel::Interchange& ic = parsed.value();
  expect([&] { return tarvoxel_parse_edifact(data, size); }, tarvoxel::summary_to_json(ic), "");
  expect([&] { return tarvoxel_validate_bdew(data, size, nullptr); },
         tarvoxel::report_to_json(tarvoxel::validate_bdew(ic, tarvoxel::DEFAULT_BDEW_DATE)), "");
  // A date that is not UTF-8 means the default date as well.
  expect([&] { return tarvoxel_validate_bdew(data, size, "\xff"); },
         tarvoxel::report_to_json(tarvoxel::validate_bdew(ic, tarvoxel::DEFAULT_BDEW_DATE)), "");
  expect([&] { return tarvoxel_validate_bdew(data, size, "2024-12-31"); },
         tarvoxel::report_to_json(tarvoxel::validate_bdew(ic, "2024-12-31")), "");
  expect([&] { return tarvoxel_generate_contrl(data, size); },
         tarvoxel::generate_contrl(ic, tarvoxel::validate_syntax(ic).syntax_valid), "");
  expect([&] { return tarvoxel_generate_aperak(data, size); },
         tarvoxel::generate_aperak(ic, report, "APERAK-1"), "");
  auto converted = tarvoxel::to_lumabrisk_json(ic);
  if (converted.ok()) {
    expect([&] { return tarvoxel_to_lumabrisk_json(data, size); }, converted.value().json, "");
  } else {
    expect([&] { return tarvoxel_to_lumabrisk_json(data, size); }, std::nullopt,
           tarvoxel::core_error_message(converted.error()));
  }
  return 0;
}
