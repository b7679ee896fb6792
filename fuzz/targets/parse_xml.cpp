// parse_xml and validate_ubl on arbitrary text.
//
// Checks: a returned tree is at most 257 elements deep (walked with an explicit stack, as
// any user of the tree must be able to); for valid UTF-8 input every name, attribute and
// text of the tree and every error text is valid UTF-8; element names hold no ASCII white
// space and no ":"; the errors are of the reader's two kinds; the UBL report is consistent
// and, for unreadable text, carries the reader's own error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "peppol/ubl_rules.hpp"
#include "peppol/xml_reader.hpp"
#include "support/checks.hpp"

namespace {

using tarvoxel::fuzz::utf8_ok;

constexpr std::size_t kMaxDepth = 257;

bool has_ascii_space(std::string_view s) {
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') return true;
  }
  return false;
}

void check_tree(const tarvoxel::XmlNode& root, bool utf8_input) {
  std::vector<std::pair<const tarvoxel::XmlNode*, std::size_t>> stack{{&root, 1}};
  while (!stack.empty()) {
    const auto [node, depth] = stack.back();
    stack.pop_back();
    TARVOXEL_INVARIANT(depth <= kMaxDepth);
    TARVOXEL_INVARIANT(node->name.view().find(':') == std::string_view::npos);
    TARVOXEL_INVARIANT(!has_ascii_space(node->name));
    if (utf8_input) {
      TARVOXEL_INVARIANT(utf8_ok(node->name) && utf8_ok(node->text));
      for (const auto& a : node->attributes) {
        TARVOXEL_INVARIANT(utf8_ok(a.name) && utf8_ok(a.value));
      }
    }
    for (const auto& a : node->attributes) {
      TARVOXEL_INVARIANT(a.name.view().find(':') == std::string_view::npos);
    }
    for (const auto& child : node->children) stack.emplace_back(&child, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool utf8_input = utf8_ok(text);

  auto parsed = tarvoxel::parse_xml(text);
  if (parsed.ok()) {
    check_tree(parsed.value(), utf8_input);
  } else {
    const tarvoxel::CoreError& e = parsed.error();
    TARVOXEL_INVARIANT(e.kind == tarvoxel::CoreErrorKind::Xml ||
                       e.kind == tarvoxel::CoreErrorKind::ResourceLimit);
    TARVOXEL_INVARIANT(!e.detail.empty());
    if (utf8_input) TARVOXEL_INVARIANT(utf8_ok(tarvoxel::core_error_message(e)));
  }

  const std::string decoded = tarvoxel::decode_xml_entities(text);
  TARVOXEL_INVARIANT(decoded.size() <= text.size());
  if (utf8_input) TARVOXEL_INVARIANT(utf8_ok(decoded));

  // The UBL rules only ever see valid UTF-8 (the dispatcher decodes first).
  if (utf8_input) {
    const tarvoxel::ValidationReport report = tarvoxel::validate_ubl(text);
    tarvoxel::fuzz::check_report(report);
    if (!parsed.ok()) {
      TARVOXEL_INVARIANT(report.standard == "PEPPOL:INVALID-XML" && !report.valid);
      TARVOXEL_INVARIANT(report.findings.size() == 1 &&
                         report.findings[0].message_en ==
                             tarvoxel::core_error_message(parsed.error()));
    } else {
      // A readable document has no syntax-layer finding: its rules are UBL and Peppol rules.
      TARVOXEL_INVARIANT(report.syntax_valid);
    }
  }
  return 0;
}
