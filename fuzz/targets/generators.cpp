// generate_contrl, generate_aperak and to_lumabrisk_json on whatever parses.
//
// Checks: each acknowledgement is UTF-8, starts with the default service string advice,
// parses again, keeps the structural invariants, carries the input's values back intact
// (partners swapped, references, message identifiers, rule ids, cut error texts), and
// passes every envelope, count and reference rule of the syntax layer (only the syntax
// identifier, version and repertoire it copies from the input may fail there, and for an
// accepted input not even those). The invoice JSON exists exactly when an INVOIC message
// does, and is compact valid JSON.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "edifact/generators.hpp"
#include "edifact/parser.hpp"
#include "edifact/syntax_layer.hpp"
#include "lumabrisk_bridge/lumabrisk.hpp"
#include "support/checks.hpp"
#include "support/interchange_checks.hpp"
#include "validate_document.hpp"

namespace {

using tarvoxel::Interchange;
using tarvoxel::Segment;
using tarvoxel::fuzz::utf8_ok;
using tarvoxel::fuzz::utf8_prefix;

constexpr std::string_view kUna = "UNA:+.? '\n";

// Parses a generated acknowledgement; absent when it is too large to be read back.
const Interchange* reparse(const std::string& text, tarvoxel::Result<Interchange>& slot) {
  TARVOXEL_INVARIANT(utf8_ok(text));
  TARVOXEL_INVARIANT(text.rfind(kUna, 0) == 0);
  TARVOXEL_INVARIANT(text.size() >= kUna.size() + 2 && text.substr(text.size() - 2) == "'\n");
  if (text.size() > tarvoxel::MAX_INTERCHANGE_BYTES) return nullptr;
  slot = tarvoxel::parse_interchange(text);
  TARVOXEL_INVARIANT(slot.ok());
  tarvoxel::fuzz::check_interchange(slot.value());
  return &slot.value();
}

// The acknowledgement goes back to the sender and names the input's header values.
void check_envelope(const Interchange& ack, const Interchange& in, std::string_view prefix) {
  TARVOXEL_INVARIANT(ack.unb_segment && ack.unz_segment);
  TARVOXEL_INVARIANT(ack.service_characters.una_present);
  TARVOXEL_INVARIANT(ack.syntax_id == in.syntax_id);
  TARVOXEL_INVARIANT(ack.syntax_version == in.syntax_version);
  TARVOXEL_INVARIANT(ack.sender_id == in.recipient_id);
  TARVOXEL_INVARIANT(ack.sender_qualifier == in.recipient_qualifier);
  TARVOXEL_INVARIANT(ack.recipient_id == in.sender_id);
  TARVOXEL_INVARIANT(ack.recipient_qualifier == in.sender_qualifier);
  TARVOXEL_INVARIANT(ack.preparation_date == in.preparation_date);
  TARVOXEL_INVARIANT(ack.preparation_time == in.preparation_time);
  TARVOXEL_INVARIANT(ack.control_ref == std::string(prefix) +
                                            std::string(utf8_prefix(in.control_ref, 10)));
  TARVOXEL_INVARIANT(ack.unz_segment->value(1, 1) == "1");
  TARVOXEL_INVARIANT(ack.unz_segment->value(2, 1) == ack.control_ref);
  TARVOXEL_INVARIANT(ack.groups.empty() && ack.messages.size() == 1);
  const tarvoxel::Message& m = ack.messages[0];
  TARVOXEL_INVARIANT(m.reference == "1" && m.trailer_reference == std::string("1"));
  TARVOXEL_INVARIANT(m.declared_segment_count == m.segments.size());
  TARVOXEL_INVARIANT(ack.segments.size() == m.segments.size() + 2);
}

// Only what the acknowledgement copies from the input may fail the syntax layer.
void check_ack_syntax(const Interchange& ack, bool input_accepted) {
  const tarvoxel::ValidationReport r = tarvoxel::validate_syntax(ack);
  tarvoxel::fuzz::check_report(r);
  for (const tarvoxel::Finding& f : r.findings) {
    TARVOXEL_INVARIANT(f.rule_id == "ISO9735-SYNTAX-VER" || f.rule_id == "ISO9735-CHARSET-ID" ||
                       f.rule_id == "ISO9735-REPERTOIRE");
  }
  if (input_accepted) TARVOXEL_INVARIANT(r.syntax_valid);
}

void check_contrl(const Interchange& in) {
  const bool accepted = tarvoxel::validate_syntax(in).syntax_valid;
  const std::string text = tarvoxel::generate_contrl(in, accepted);
  tarvoxel::Result<Interchange> slot{tarvoxel::CoreError{}};
  const Interchange* ack = reparse(text, slot);
  if (!ack) return;
  check_envelope(*ack, in, "CTRL");
  check_ack_syntax(*ack, accepted);

  const auto received = tarvoxel::all_messages(in);
  const std::vector<Segment>& segs = ack->messages[0].segments;
  TARVOXEL_INVARIANT(segs.size() == received.size() + 3);
  TARVOXEL_INVARIANT(ack->messages[0].message_type == "CONTRL");
  const std::string action = accepted ? "7" : "4";
  const Segment& uci = segs[1];
  TARVOXEL_INVARIANT(uci.tag == "UCI");
  TARVOXEL_INVARIANT(uci.value(1, 1) == in.control_ref);
  TARVOXEL_INVARIANT(uci.value(2, 1) == in.sender_id && uci.value(3, 1) == in.recipient_id);
  TARVOXEL_INVARIANT(uci.value(4, 1) == action);
  TARVOXEL_INVARIANT(uci.value(5, 1) == (accepted ? "" : "28"));
  for (std::size_t i = 0; i < received.size(); ++i) {
    const Segment& ucm = segs[2 + i];
    const tarvoxel::Message& m = *received[i];
    TARVOXEL_INVARIANT(ucm.tag == "UCM");
    TARVOXEL_INVARIANT(ucm.value(1, 1) == m.reference);
    TARVOXEL_INVARIANT(ucm.value(2, 1) == m.message_type && ucm.value(2, 2) == m.version &&
                       ucm.value(2, 3) == m.release && ucm.value(2, 4) == m.agency);
    TARVOXEL_INVARIANT(ucm.value(3, 1) == action);
    TARVOXEL_INVARIANT(ucm.value(4, 1) == (accepted ? "" : "13"));
  }
}

void check_aperak(const Interchange& in, std::string_view bytes) {
  const tarvoxel::ValidationReport report = tarvoxel::validate_document(bytes);
  const std::string text = tarvoxel::generate_aperak(in, report, "APERAK-1");
  tarvoxel::Result<Interchange> slot{tarvoxel::CoreError{}};
  const Interchange* ack = reparse(text, slot);
  if (!ack) return;
  check_envelope(*ack, in, "APRK");
  // The APERAK's own texts are mixed case, so only an input outside level A can expect
  // it to pass the repertoire rule.
  check_ack_syntax(*ack, false);

  std::vector<const tarvoxel::Finding*> reported;
  for (const tarvoxel::Finding& f : report.findings) {
    if (f.severity != tarvoxel::Severity::Warning) reported.push_back(&f);
  }
  const std::vector<Segment>& segs = ack->messages[0].segments;
  TARVOXEL_INVARIANT(segs.size() == 5 + 2 * reported.size());
  TARVOXEL_INVARIANT(ack->messages[0].message_type == "APERAK");
  TARVOXEL_INVARIANT(segs[1].tag == "BGM" && segs[1].value(1, 1) == "313");
  TARVOXEL_INVARIANT(segs[1].value(2, 1) == "APERAK-1");
  TARVOXEL_INVARIANT(segs[1].value(3, 1) == (report.valid ? "29" : "27"));
  TARVOXEL_INVARIANT(segs[3].tag == "RFF" && segs[3].value(1, 2) == in.control_ref);
  for (std::size_t i = 0; i < reported.size(); ++i) {
    const Segment& erc = segs[4 + 2 * i];
    const Segment& ftx = segs[5 + 2 * i];
    TARVOXEL_INVARIANT(erc.tag == "ERC" && erc.value(1, 1) == reported[i]->rule_id);
    TARVOXEL_INVARIANT(ftx.tag == "FTX" && ftx.value(1, 1) == "AAO");
    TARVOXEL_INVARIANT(ftx.value(4, 1) == utf8_prefix(reported[i]->message_en, 70));
  }
}

void check_invoice(const Interchange& in) {
  bool has_invoic = false;
  for (const tarvoxel::Message* m : tarvoxel::all_messages(in)) {
    has_invoic = has_invoic || m->message_type == "INVOIC";
  }
  auto converted = tarvoxel::to_lumabrisk_json(in);
  TARVOXEL_INVARIANT(converted.ok() == has_invoic);
  if (!converted.ok()) {
    TARVOXEL_INVARIANT(tarvoxel::core_error_message(converted.error()) ==
                       "Unsupported: No EDIFACT INVOIC message found in interchange");
    return;
  }
  const tarvoxel::LumabriskConversion& c = converted.value();
  TARVOXEL_INVARIANT(tarvoxel::fuzz::compact_json_ok(c.json));
  TARVOXEL_INVARIANT(c.json.rfind("{\"profile\":\"EN16931\",\"invoice_number\":", 0) == 0);
  const bool warned = c.json.find(",\"conversion_warnings\":[") != std::string::npos;
  TARVOXEL_INVARIANT(warned == !c.conversion_warnings.empty());
  for (const std::string& w : c.conversion_warnings) TARVOXEL_INVARIANT(utf8_ok(w));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto parsed = tarvoxel::parse_interchange(bytes);
  if (!parsed.ok()) return 0;
  const Interchange& in = parsed.value();
  check_contrl(in);
  check_aperak(in, bytes);
  check_invoice(in);
  return 0;
}
