// The exported C functions: each producer checks its buffer, runs the same core pipeline
// as the matching command of tarvoxel-cli, and hands out the text or records the failure.
#include "tarvoxel.h"

#include <string>
#include <string_view>
#include <utility>

#include "bdew/bdew_profile.hpp"
#include "edifact/generators.hpp"
#include "edifact/parser.hpp"
#include "edifact/summary.hpp"
#include "edifact/syntax_layer.hpp"
#include "error.hpp"
#include "frame.hpp"
#include "lumabrisk_bridge/lumabrisk.hpp"
#include "report.hpp"
#include "validate_document.hpp"

namespace {

using tarvoxel::CoreError;
using tarvoxel::Result;

constexpr char kVersion[] = TARVOXEL_PROJECT_VERSION;
constexpr char kAperakReference[] = "APERAK-1";

// The frame shared by all six producers: the buffer test first, then the pipeline, then
// either the text or the core error's display text, all inside one containment boundary.
template <class Pipeline>
char* produce(const uint8_t* data, size_t len, Pipeline&& pipeline) noexcept {
  return tarvoxel::ffi::contain([&]() -> char* {
    if (data == nullptr || len == 0) {
      tarvoxel::ffi::set_last_error("Null or empty input buffer");
      return nullptr;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), len);
    Result<std::string> produced = pipeline(bytes);
    if (!produced.ok()) {
      tarvoxel::ffi::set_last_error(tarvoxel::core_error_message(produced.error()));
      return nullptr;
    }
    return tarvoxel::ffi::to_c_string(std::move(produced).value());
  });
}

// parse_interchange, then body on the interchange; a parse failure passes through.
template <class Body>
Result<std::string> with_interchange(std::string_view bytes, Body&& body) {
  auto parsed = tarvoxel::parse_interchange(bytes);
  if (!parsed.ok()) return CoreError(parsed.error());
  return body(parsed.value());
}

// The reference date: the text up to its NUL, or the default when absent or not UTF-8.
std::string_view reference_date(const char* date) {
  if (date == nullptr) return tarvoxel::DEFAULT_BDEW_DATE;
  return tarvoxel::usable_reference_date(date);
}

}  // namespace

extern "C" {

TARVOXEL_API const char* TARVOXEL_CALL tarvoxel_version(void) { return kVersion; }

TARVOXEL_API const char* TARVOXEL_CALL tarvoxel_last_error(void) {
  return tarvoxel::ffi::last_error_text();
}

TARVOXEL_API void TARVOXEL_CALL tarvoxel_free_string(char* text) {
  tarvoxel::ffi::free_c_string(text);
}

TARVOXEL_API char* TARVOXEL_CALL tarvoxel_validate(const uint8_t* data, size_t len) {
  return produce(data, len, [](std::string_view bytes) -> Result<std::string> {
    return tarvoxel::report_to_json(tarvoxel::validate_document(bytes));
  });
}

TARVOXEL_API char* TARVOXEL_CALL tarvoxel_parse_edifact(const uint8_t* data, size_t len) {
  return produce(data, len, [](std::string_view bytes) {
    return with_interchange(bytes, [](const tarvoxel::Interchange& interchange) {
      return Result<std::string>(tarvoxel::summary_to_json(interchange));
    });
  });
}

TARVOXEL_API char* TARVOXEL_CALL tarvoxel_validate_bdew(const uint8_t* data, size_t len,
                                                        const char* date) {
  return produce(data, len, [date](std::string_view bytes) {
    const std::string_view chosen = reference_date(date);
    return with_interchange(bytes, [chosen](const tarvoxel::Interchange& interchange) {
      return Result<std::string>(
          tarvoxel::report_to_json(tarvoxel::validate_bdew(interchange, chosen)));
    });
  });
}

TARVOXEL_API char* TARVOXEL_CALL tarvoxel_generate_contrl(const uint8_t* data, size_t len) {
  return produce(data, len, [](std::string_view bytes) {
    return with_interchange(bytes, [](const tarvoxel::Interchange& interchange) {
      const bool accepted = tarvoxel::validate_syntax(interchange).syntax_valid;
      return Result<std::string>(tarvoxel::generate_contrl(interchange, accepted));
    });
  });
}

TARVOXEL_API char* TARVOXEL_CALL tarvoxel_generate_aperak(const uint8_t* data, size_t len) {
  return produce(data, len, [](std::string_view bytes) {
    return with_interchange(bytes, [bytes](const tarvoxel::Interchange& interchange) {
      const tarvoxel::ValidationReport report = tarvoxel::validate_document(bytes);
      return Result<std::string>(
          tarvoxel::generate_aperak(interchange, report, kAperakReference));
    });
  });
}

TARVOXEL_API char* TARVOXEL_CALL tarvoxel_to_lumabrisk_json(const uint8_t* data, size_t len) {
  return produce(data, len, [](std::string_view bytes) {
    return with_interchange(
        bytes, [](const tarvoxel::Interchange& interchange) -> Result<std::string> {
          auto converted = tarvoxel::to_lumabrisk_json(interchange);
          if (!converted.ok()) return CoreError(converted.error());
          return std::move(converted.value().json);
        });
  });
}

}  // extern "C"
