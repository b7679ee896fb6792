// Parsing a test's interchange that must parse.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "edifact/parser.hpp"

namespace tarvoxel::testing {

// The interchange in text; a parse failure fails the running test, which then gets an
// empty interchange.
inline Interchange parse_ok(std::string_view text) {
  Result<Interchange> parsed = parse_interchange(text);
  if (!parsed.ok()) {
    ADD_FAILURE() << "parse failed: " << core_error_message(parsed.error()) << "\n" << text;
    return Interchange{};
  }
  return std::move(parsed).value();
}

}  // namespace tarvoxel::testing
