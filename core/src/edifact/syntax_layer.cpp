/*
 * Runs the ISO 9735 syntax checks on a parsed Interchange and records each result in a RuleRun,
 * with a location and an English and a German message. validate_syntax runs the header checks
 * first. Next comes a repertoire scan, only for UNOA and UNOB. The trailer checks follow, only
 * when a UNZ exists, then one set of UNE checks per group, a check that at least one message
 * exists and one set of UNT checks per message. Passing checks are recorded too, most of them with
 * empty location and texts. Group and message ordinals in locations start at 1.
 */
#include "edifact/syntax_layer.hpp"

#include <array>
#include <optional>
#include <string>

#include "debug_format.hpp"
#include "unicode.hpp"

namespace tarvoxel {

namespace {

// Syntax identifiers accepted by the ISO9735-CHARSET-ID check; any other value fails it.
constexpr std::array<std::string_view, 13> kSyntaxIdentifiers = {
    "UNOA", "UNOB", "UNOC", "UNOD", "UNOE", "UNOF", "UNOG",
    "UNOH", "UNOI", "UNOJ", "UNOK", "UNOX", "UNOY"};

bool is_known_syntax_identifier(std::string_view id) {
  for (std::string_view known : kSyntaxIdentifiers) {
    if (id == known) return true;
  }
  return false;
}

// The first character outside the repertoire, with where it was found.
struct RepertoireViolation {
  // position comes from Segment::position and element is 1-based. tag points into the scanned
  // interchange, so a violation must not outlive it.
  char32_t character = 0;
  std::size_t position = 0;
  const std::string* tag = nullptr;
  std::size_t element = 0;
};

// The character that starts at byte i of a component. Parsed texts are always valid
// UTF-8; anything else is shown as the replacement character rather than misread.
char32_t character_at(std::string_view text, std::size_t i) {
  // An ASCII byte is its own character. For a non-ASCII byte the whole text is checked first, and
  // invalid text yields U+FFFD.
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) return b;
  if (!is_valid_utf8(text)) return U'\uFFFD';
  // i lies on a character boundary: every byte before it was ASCII or a whole character.
  return next_code_point(text, i);
}

// Finds the first offending character in the component text; npos when there is none.
// Both repertoires are ASCII, so a byte-wise walk finds the first offender's start.
std::size_t first_offender(Repertoire repertoire, std::string_view text) {
  // is_repertoire_char rejects every byte at or above 0x80, so the first failing byte is always
  // the lead byte of its character.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!is_repertoire_char(repertoire, static_cast<unsigned char>(text[i]))) return i;
  }
  return std::string_view::npos;
}

std::optional<RepertoireViolation> scan_repertoire(const Interchange& interchange,
                                                   Repertoire repertoire) {
  // The walk goes segment, element, repetition, component and stops at the first offender. At most
  // one repertoire violation is reported per interchange.
  for (const Segment& seg : interchange.segments) {
    const std::size_t elements = seg.element_count();
    for (std::size_t e = 0; e < elements; ++e) {
      const ElementView element = seg.element(e);
      const std::size_t repetitions = element.repetition_count();
      for (std::size_t r = 0; r < repetitions; ++r) {
        const std::size_t components = element.component_count(r);
        for (std::size_t c = 0; c < components; ++c) {
          const std::string_view text = element.component(r, c);
          const std::size_t at = first_offender(repertoire, text);
          if (at == std::string_view::npos) continue;
          // e + 1 turns the 0-based element index into the 1-based number shown in the location.
          return RepertoireViolation{character_at(text, at), seg.position, &seg.tag, e + 1};
        }
      }
    }
  }
  return std::nullopt;
}

// ("UNG", 2, "/UNE.0060") gives "UNG[2]/UNE.0060"; an empty suffix gives "UNH[3]".
std::string message_ordinal(std::string_view prefix, std::size_t ordinal, std::string_view suffix) {
  std::string out(prefix);
  out += '[';
  out += std::to_string(ordinal);
  out += ']';
  out += suffix;
  return out;
}

// Always records five checks. A missing UNB or UNZ and a missing control reference are fatal,
// while a wrong version or identifier is only an error.
void check_header(RuleRun& run, const Interchange& ic) {
  record_syntax_check(run, ic.unb_segment.has_value(), "ISO9735-UNB-REQ", Severity::Fatal, "UNB",
                      "Interchange must start with a UNB header segment.",
                      "Übertragungsdatei muss mit einem UNB-Kopfsegment beginnen.");
  record_syntax_check(run, ic.unz_segment.has_value(), "ISO9735-UNZ-REQ", Severity::Fatal, "UNZ",
                      "Interchange must terminate with a UNZ trailer segment.",
                      "Übertragungsdatei muss mit einem UNZ-Endesegment abschließen.");

  // Only versions 3 and 4 pass. A version of 2 fails with the text "Unsupported EDIFACT syntax
  // version '2' (expected 3 or 4)."
  const bool version_ok = ic.syntax_version == 3 || ic.syntax_version == 4;
  {
    const std::string version = std::to_string(static_cast<unsigned>(ic.syntax_version));
    record_syntax_check(
        run, version_ok, "ISO9735-SYNTAX-VER", Severity::Error, "UNB.S001.0002",
        version_ok ? std::string() : "Unsupported EDIFACT syntax version '" + version +
                                         "' (expected 3 or 4).",
        version_ok ? std::string() : "Nicht unterstützte EDIFACT-Syntaxversion '" + version +
                                         "' (erwartet 3 oder 4).");
  }

  // The failure messages are built only when the check fails. A pass gets empty strings.
  const bool id_ok = is_known_syntax_identifier(ic.syntax_id);
  record_syntax_check(
      run, id_ok, "ISO9735-CHARSET-ID", Severity::Error, "UNB.S001.0001",
      id_ok ? std::string() : "Unknown ISO 9735 character repertoire '" + ic.syntax_id + "'.",
      id_ok ? std::string() : "Unbekannter ISO-9735-Zeichensatz '" + ic.syntax_id + "'.");

  record_syntax_check(run, !ic.control_ref.empty(), "ISO9735-UNB-REF", Severity::Fatal,
                      "UNB.0020", "UNB.0020 Interchange control reference must be present.",
                      "UNB.0020 Datenaustauschreferenz muss vorhanden sein.");
}

// Records exactly one ISO9735-REPERTOIRE result: a pass, or a failure naming the first offending
// character.
void check_repertoire(RuleRun& run, const Interchange& ic, Repertoire repertoire) {
  const std::optional<RepertoireViolation> bad = scan_repertoire(ic, repertoire);
  if (!bad) {
    record_syntax_check(run, true, "ISO9735-REPERTOIRE", Severity::Error, {}, {}, {});
    return;
  }
  // A violation in segment 5, tag NAD, element 3 gives the location "SEG[5]:NAD[3]".
  std::string location = "SEG[" + std::to_string(bad->position) + "]:" + *bad->tag + "[" +
                         std::to_string(bad->element) + "]";
  const std::string shown = debug_optional_char(bad->character);
  record_syntax_check(
      run, false, "ISO9735-REPERTOIRE", Severity::Error, location,
      "Character " + shown + " violates ISO 9735 " + ic.syntax_id + " character repertoire.",
      "Zeichen " + shown + " verstößt gegen den ISO-9735-" + ic.syntax_id + "-Zeichensatz.");
}

void check_trailer(RuleRun& run, const Interchange& ic) {
  // Requires unz_segment to be present; validate_syntax only calls this when it is.
  const Segment& unz = *ic.unz_segment;
  const std::optional<std::string_view> count_text = unz.find_value(1, 1);
  // A missing or unparsable count leaves declared empty, so the check fails, and
  // debug_optional_count renders the absent value in the message.
  const std::optional<std::size_t> declared =
      count_text ? parse_unsigned_count(*count_text) : std::nullopt;
  // The count is compared with groups whenever any group exists, and with messages otherwise. Two
  // groups holding five messages expect a count of 2.
  const std::size_t actual = ic.groups.empty() ? ic.messages.size() : ic.groups.size();
  const bool count_ok = declared.has_value() && *declared == actual;
  if (count_ok) {
    record_syntax_check(run, true, "ISO9735-UNZ-COUNT", Severity::Fatal, {}, {}, {});
  } else {
    const std::string d = debug_optional_count(declared);
    const std::string a = std::to_string(actual);
    record_syntax_check(
        run, false, "ISO9735-UNZ-COUNT", Severity::Fatal, "UNZ.0036",
        "UNZ.0036 interchange count (" + d + ") does not match actual count (" + a + ").",
        "UNZ.0036 Zähler (" + d + ") stimmt nicht mit der tatsächlichen Anzahl (" + a +
            ") überein.");
  }

  const std::string_view unz_reference = unz.value(2, 1);
  // Any difference from the UNB control reference is recorded as a fatal failure that quotes both
  // values.
  const bool ref_ok = unz_reference == ic.control_ref;
  if (ref_ok) {
    record_syntax_check(run, true, "ISO9735-UNZ-REF", Severity::Fatal, {}, {}, {});
  } else {
    const std::string r(unz_reference);
    record_syntax_check(
        run, false, "ISO9735-UNZ-REF", Severity::Fatal, "UNZ.0020",
        "UNZ.0020 control reference '" + r + "' does not match UNB.0020 '" + ic.control_ref +
            "'.",
        "UNZ.0020 Datenaustauschreferenz '" + r + "' weicht von UNB.0020 '" + ic.control_ref +
            "' ab.");
  }
}

// g is the 1-based group ordinal used in the failure locations.
void check_group(RuleRun& run, const Group& group, std::size_t g) {
  const std::size_t actual = group.messages.size();
  // A group without a declared count fails, however many messages it holds.
  const bool count_ok =
      group.declared_message_count.has_value() && *group.declared_message_count == actual;
  if (count_ok) {
    record_syntax_check(run, true, "ISO9735-UNE-COUNT", Severity::Fatal, {}, {}, {});
  } else {
    const std::string d = debug_optional_count(group.declared_message_count);
    const std::string a = std::to_string(actual);
    record_syntax_check(
        run, false, "ISO9735-UNE-COUNT", Severity::Fatal,
        message_ordinal("UNG", g, "/UNE.0060"),
        "UNE.0060 count (" + d + ") does not match messages in group (" + a + ").",
        "UNE.0060 Nachrichtenzähler (" + d + ") stimmt nicht mit der Gruppenanzahl (" + a +
            ") überein.");
  }

  // An absent trailer reference fails as well. The location is filled only on failure, but the
  // message texts are passed either way.
  const bool ref_ok =
      group.trailer_reference.has_value() && *group.trailer_reference == group.group_reference;
  record_syntax_check(run, ref_ok, "ISO9735-UNE-REF", Severity::Fatal,
                      ref_ok ? std::string() : message_ordinal("UNG", g, "/UNE.0048"),
                      "UNE.0048 group reference does not match UNG.0048.",
                      "UNE.0048 Gruppenreferenz stimmt nicht mit UNG.0048 überein.");
}

// n is the 1-based ordinal over all messages, grouped or not. A message without UNT fails both
// ISO9735-UNT-REQ and ISO9735-UNT-REF.
void check_message(RuleRun& run, const Message& message, std::size_t n) {
  const bool closed = message.trailer_reference.has_value();
  record_syntax_check(run, closed, "ISO9735-UNT-REQ", Severity::Fatal,
                      closed ? std::string() : message_ordinal("UNH", n, ""),
                      "Message is missing its closing UNT trailer segment.",
                      "Nachricht fehlt das abschließende UNT-Segment.");

  const std::size_t actual = message.segments.size();
  const bool count_ok =
      message.declared_segment_count.has_value() && *message.declared_segment_count == actual;
  if (count_ok) {
    record_syntax_check(run, true, "ISO9735-UNT-COUNT", Severity::Fatal, {}, {}, {});
  } else {
    const std::string d = debug_optional_count(message.declared_segment_count);
    const std::string a = std::to_string(actual);
    record_syntax_check(
        run, false, "ISO9735-UNT-COUNT", Severity::Fatal,
        message_ordinal("UNH", n, "/UNT.0074"),
        "UNT.0074 segment count (" + d + ") does not match actual message segment count (" + a +
            ").",
        "UNT.0074 Segmentanzahl (" + d + ") stimmt nicht mit der tatsächlichen Anzahl (" + a +
            ") überein.");
  }

  // closed is tested first, so trailer_reference is dereferenced only when it holds a value.
  const bool ref_ok = closed && *message.trailer_reference == message.reference;
  if (ref_ok) {
    record_syntax_check(run, true, "ISO9735-UNT-REF", Severity::Fatal, {}, {}, {});
  } else {
    const std::string t = debug_optional_text(message.trailer_reference);
    record_syntax_check(
        run, false, "ISO9735-UNT-REF", Severity::Fatal, message_ordinal("UNH", n, "/UNT.0062"),
        "UNT.0062 reference (" + t + ") does not match UNH.0062 '" + message.reference + "'.",
        "UNT.0062 Nachrichtenreferenz (" + t + ") weicht von UNH.0062 '" + message.reference +
            "' ab.");
  }
}

}  // namespace

// Only ASCII code points can pass. For example, 'a' fails under UNOA but passes under UNOB, while
// '@' and '#' fail under both.
bool is_repertoire_char(Repertoire repertoire, char32_t ch) {
  if ((ch >= U'A' && ch <= U'Z') || (ch >= U'0' && ch <= U'9') || ch == U' ') return true;
  if (repertoire == Repertoire::UNOB && ch >= U'a' && ch <= U'z') return true;
  switch (ch) {
    case U'!': case U'"': case U'%': case U'&': case U'\'': case U'(': case U')':
    case U'*': case U'+': case U',': case U'-': case U'.': case U'/': case U':':
    case U';': case U'<': case U'=': case U'>': case U'?':
      return true;
    default:
      return false;
  }
}

void record_syntax_check(RuleRun& run, bool passed, std::string_view rule_id, Severity severity,
                         std::string_view location, std::string_view message_en,
                         std::string_view message_de) {
  record_check(run, passed, rule_id, FindingLayer::Syntax, severity, location, message_en,
               message_de);
}

ValidationReport validate_syntax(const Interchange& interchange) {
  RuleRun run;
  check_header(run, interchange);

  // Any other identifier, UNOC for example, skips the repertoire check, so no ISO9735-REPERTOIRE
  // result is recorded at all.
  if (interchange.syntax_id == "UNOA") {
    check_repertoire(run, interchange, Repertoire::UNOA);
  } else if (interchange.syntax_id == "UNOB") {
    check_repertoire(run, interchange, Repertoire::UNOB);
  }

  // Without a UNZ, the trailer count and reference checks are not recorded; check_header has
  // already reported the missing UNZ as fatal.
  if (interchange.unz_segment) check_trailer(run, interchange);

  for (std::size_t g = 0; g < interchange.groups.size(); ++g) {
    check_group(run, interchange.groups[g], g + 1);
  }

  const std::vector<const Message*> messages = all_messages(interchange);
  // An interchange with no messages is an error rather than fatal. The per-message loop below then
  // records nothing.
  record_syntax_check(run, !messages.empty(), "ISO9735-MSG-EMPTY", Severity::Error, "UNH",
                      "Interchange contains zero UNH..UNT messages.",
                      "Übertragungsdatei enthält keine UNH..UNT-Nachrichten.");

  for (std::size_t n = 0; n < messages.size(); ++n) check_message(run, *messages[n], n + 1);

  // The findings are moved out of run, so run is not used again after this call.
  return build_report("ISO9735-EDIFACT", false, false, run.rules_checked, {},
                      std::move(run.findings));
}

}  // namespace tarvoxel
