// Invariant checks shared by the fuzz targets and the hostile-input tests.
//
// The checks are written independently of the core (their own UTF-8 and JSON readers), so a
// fault in a core helper cannot hide itself by agreeing with its own check. A broken
// invariant ends the process at once: under libFuzzer that is a crash with the input saved,
// in the replay programs a failed test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "report.hpp"

namespace tarvoxel::fuzz {

[[noreturn]] inline void invariant_failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "invariant broken at %s:%d: %s\n", file, line, what);
  std::fflush(stderr);
  std::abort();
}

#define TARVOXEL_INVARIANT(cond)                                                  \
  do {                                                                            \
    if (!(cond)) ::tarvoxel::fuzz::invariant_failed(#cond, __FILE__, __LINE__);   \
  } while (0)

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
inline bool utf8_ok(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    std::uint32_t cp = 0;
    std::uint32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      len = 2;
      cp = b0 & 0x1Fu;
      min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      len = 3;
      cp = b0 & 0x0Fu;
      min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      len = 4;
      cp = b0 & 0x07u;
      min = 0x10000;
    } else {
      return false;
    }
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0u) != 0x80u) return false;
      cp = (cp << 6) | (b & 0x3Fu);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Number of Unicode scalar values of a valid UTF-8 text.
inline std::size_t utf8_length(std::string_view s) {
  std::size_t count = 0;
  for (char c : s) {
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
  }
  return count;
}

// The first n scalar values of a valid UTF-8 text.
inline std::string_view utf8_prefix(std::string_view s, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0u) != 0x80u) {
      if (seen == n) return s.substr(0, i);
      ++seen;
    }
  }
  return s;
}

// A compact JSON text as the system's writers produce it: RFC 8259 syntax, valid UTF-8,
// no raw control characters in strings, and no white space outside string values.
// Iterative, so nesting depth costs no stack.
inline bool compact_json_ok(std::string_view s) {
  if (!utf8_ok(s)) return false;
  std::vector<char> stack;  // '{' or '['
  std::size_t i = 0;
  const std::size_t n = s.size();
  auto at = [&](char c) { return i < n && s[i] == c; };
  auto string = [&]() -> bool {
    if (!at('"')) return false;
    ++i;
    while (i < n) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c == '"') {
        ++i;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++i;
        if (i >= n) return false;
        const char e = s[i];
        if (e == 'u') {
          if (n - i < 5) return false;
          for (std::size_t k = 1; k <= 4; ++k) {
            const char h = s[i + k];
            const bool hex = (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F');
            if (!hex) return false;
          }
          i += 5;
          continue;
        }
        if (e != '"' && e != '\\' && e != '/' && e != 'b' && e != 'f' && e != 'n' && e != 'r' &&
            e != 't') {
          return false;
        }
        ++i;
        continue;
      }
      ++i;
    }
    return false;
  };
  auto number = [&]() -> bool {
    const std::size_t start = i;
    if (at('-')) ++i;
    if (at('0')) {
      ++i;
    } else {
      if (!(i < n && s[i] >= '1' && s[i] <= '9')) return false;
      while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    }
    if (at('.')) {
      ++i;
      if (!(i < n && s[i] >= '0' && s[i] <= '9')) return false;
      while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    }
    if (at('e') || at('E')) {
      ++i;
      if (at('+') || at('-')) ++i;
      if (!(i < n && s[i] >= '0' && s[i] <= '9')) return false;
      while (i < n && s[i] >= '0' && s[i] <= '9') ++i;
    }
    return i > start;
  };
  auto word = [&](std::string_view w) {
    if (s.substr(i, w.size()) != w) return false;
    i += w.size();
    return true;
  };
  // The value loop: parse one value, then close containers and take separators.
  for (;;) {
    bool ok = false;
    if (at('{') || at('[')) {
      const char open = s[i];
      stack.push_back(open);
      ++i;
      const char close = open == '{' ? '}' : ']';
      if (at(close)) {
        stack.pop_back();
        ++i;
        ok = true;
      } else {
        if (open == '{') {
          if (!string() || !at(':')) return false;
          ++i;
        }
        continue;  // the first member's value
      }
    } else if (at('"')) {
      ok = string();
    } else if (at('t')) {
      ok = word("true");
    } else if (at('f')) {
      ok = word("false");
    } else if (at('n')) {
      ok = word("null");
    } else {
      ok = number();
    }
    if (!ok) return false;
    // After a complete value: close or continue the enclosing containers.
    for (;;) {
      if (stack.empty()) return i == n;
      const char open = stack.back();
      const char close = open == '{' ? '}' : ']';
      if (at(close)) {
        stack.pop_back();
        ++i;
        continue;
      }
      if (!at(',')) return false;
      ++i;
      if (open == '{') {
        if (!string() || !at(':')) return false;
        ++i;
      }
      break;
    }
  }
}

inline bool blocking(const Finding& f) { return f.severity != Severity::Warning; }

// The report's flags stand in the relation build_report gives them to its findings, its
// rule count covers every finding, and its JSON is compact, valid JSON.
inline void check_report(const ValidationReport& report) {
  bool syntax_clean = true;
  bool directory_clean = true;
  bool profile_clean = true;
  for (const Finding& f : report.findings) {
    if (!blocking(f)) continue;
    switch (f.layer) {
      case FindingLayer::Syntax: syntax_clean = false; break;
      case FindingLayer::DirectoryGrammar: directory_clean = false; break;
      case FindingLayer::IndustryProfile: profile_clean = false; break;
    }
    TARVOXEL_INVARIANT(!f.rule_id.empty());
  }
  TARVOXEL_INVARIANT(report.syntax_valid == syntax_clean);
  if (report.directory_valid) TARVOXEL_INVARIANT(*report.directory_valid == directory_clean);
  if (report.profile_valid) TARVOXEL_INVARIANT(*report.profile_valid == profile_clean);
  TARVOXEL_INVARIANT(report.valid == (report.syntax_valid && report.directory_valid.value_or(true) &&
                                      report.profile_valid.value_or(true)));
  TARVOXEL_INVARIANT(report.rules_checked >= report.findings.size());
  const std::string json = report_to_json(report);
  TARVOXEL_INVARIANT(compact_json_ok(json));
  TARVOXEL_INVARIANT(json.find("\"rules_checked\":" + std::to_string(report.rules_checked) + ",") !=
                     std::string::npos);
}

}  // namespace tarvoxel::fuzz
