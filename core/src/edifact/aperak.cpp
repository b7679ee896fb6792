/*
 * Builds an APERAK reply from a validation report. A fixed head (UNB, UNH, BGM, DTM, RFF) comes
 * first, then one ERC and FTX pair for each Fatal or Error finding, then UNT and UNZ. Findings of
 * any other severity leave no trace. The BGM status comes only from report.valid.
 */
#include <string>
#include <vector>

#include "edifact/generators.hpp"

namespace tarvoxel {
namespace {

// The count taken with this test sizes both the segment vector and the UNT figure, so the two
// loops must keep using the same filter.
bool is_reported(const Finding& f) {
  return f.severity == Severity::Fatal || f.severity == Severity::Error;
}

}  // namespace

std::string generate_aperak(const Interchange& interchange, const ValidationReport& report,
                            std::string_view document_reference) {
  const Interchange& ic = interchange;
  const std::string ack_reference = "APRK" + std::string(leading_characters(ic.control_ref, 10));

  std::size_t reported = 0;
  for (const Finding& f : report.findings) reported += is_reported(f) ? 1 : 0;

  std::vector<Segment> segments;
  // Seven fixed segments (UNB, UNH, BGM, DTM, RFF, UNT, UNZ) plus two for each reported finding.
  segments.reserve(2 * reported + 7);
  segments.push_back(acknowledgement_unb(ic, ack_reference));
  segments.push_back(make_segment("UNH", {element_from_str("1"), Element{{{"APERAK", "D", "01B", "UN"}}}}));
  segments.push_back(make_segment("BGM", {element_from_str("313"), element_from_str(document_reference),
                                          element_from_str(report.valid ? "29" : "27")}));
  segments.push_back(make_segment("DTM", {Element{{{"137", "20261209", "102"}}}}));
  segments.push_back(make_segment("RFF", {element_from_pair("ACE", ic.control_ref)}));

  for (const Finding& f : report.findings) {
    if (!is_reported(f)) continue;
    segments.push_back(make_segment("ERC", {element_from_string_ref(f.rule_id)}));
    // The cut comes before escaping, so the written text may be longer than 70.
    segments.push_back(make_segment("FTX", {element_from_str("AAO"), element_from_str(""),
                                            element_from_str(""),
                                            element_from_str(leading_characters(f.message_en, 70))}));
  }

  // UNT counts UNH through UNT, but not UNB or UNZ. UNH, BGM, DTM, RFF and UNT make 5, so 3
  // reported findings give 11.
  segments.push_back(make_segment(
      "UNT", {element_from_string(std::to_string(5 + 2 * reported)), element_from_str("1")}));
  segments.push_back(make_segment("UNZ", {element_from_str("1"), element_from_string_ref(ack_reference)}));

  return serialize_generated(segments, false);
}

}  // namespace tarvoxel
