/*
 * Checks each message of an interchange against the UNECE directory catalogue after running the
 * syntax layer. validate_directory carries the syntax report's count and findings into a RuleRun.
 * For each message, check_message records directory support and looks up the type's catalogue row.
 * Only when a row exists does it hand off to check_catalogued for the segment, UNS, BGM and DTM
 * rules. Tag look-ups pack tags of up to three bytes into one integer. message_prefix and
 * segment_location build the location strings that the BDEW layer reuses.
 */
#include "directory/directory_layer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "edifact/syntax_layer.hpp"

namespace tarvoxel {

namespace {

constexpr std::array<std::string_view, 5> kSupportedReleases = {"96A", "01B", "23A", "04B",
                                                                "11A"};

// The static_assert keeps the fixed present and mandatory_keys arrays of check_catalogued in
// bounds; a catalogue row with more than 16 mandatory tags stops compilation.
constexpr std::size_t kMaxMandatory = 16;
static_assert(std::all_of(MESSAGE_CATALOG.begin(), MESSAGE_CATALOG.end(),
                          [](const CatalogEntry& e) {
                            return e.mandatory_segments.size() <= kMaxMandatory;
                          }),
              "every catalogue row's mandatory tags fit the per-message table");

// Tags and codes are a few bytes long, and every segment is compared with dozens of them:
// comparing in line is several times cheaper than a call to memcmp each time.
bool same_short_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

bool contains(std::span<const std::string_view> list, std::string_view value) {
  for (std::string_view item : list) {
    if (same_short_text(item, value)) return true;
  }
  return false;
}

// A text of at most three bytes as one number (bytes and length), so that the look-up
// of every segment's tag compares numbers; longer texts have no key.
constexpr std::uint32_t kNoKey = 0xFFFFFFFFu;
std::uint32_t short_text_key(std::string_view text) {
  if (text.size() > 3) return kNoKey;
  // The length sits in the top byte and byte i in bits 8i to 8i+7. So "A" gives 0x01000041 and "A"
  // plus a NUL byte gives 0x02000041, and since the top byte is at most 3, no key equals kNoKey.
  std::uint32_t key = static_cast<std::uint32_t>(text.size()) << 24;
  for (std::size_t i = 0; i < text.size(); ++i) {
    key |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  }
  return key;
}

// The allowed tags of one catalogue entry, keyed once per message.
class TagSet {
 public:
  explicit TagSet(std::span<const std::string_view> tags) : tags_(tags) {
    // With more than 64 tags the key array cannot hold them, and every look-up falls back to
    // comparing texts.
    keyed_ = tags.size() <= kMaxKeys;
    if (!keyed_) return;
    for (std::size_t i = 0; i < tags.size(); ++i) keys_[i] = short_text_key(tags[i]);
  }
  bool contains(std::string_view tag) const {
    const std::uint32_t key = short_text_key(tag);
    // A short query never equals kNoKey, so catalogue tags longer than three bytes are matched
    // only by this text fallback. The tarvoxel:: qualification is needed because the member
    // function hides the free one.
    if (!keyed_ || key == kNoKey) return tarvoxel::contains(tags_, tag);
    for (std::size_t i = 0; i < tags_.size(); ++i) {
      if (keys_[i] == key) return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kMaxKeys = 64;
  std::span<const std::string_view> tags_;
  std::array<std::uint32_t, kMaxKeys> keys_{};
  bool keyed_ = false;
};

bool all_digits(std::string_view text) {
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
  }
  return true;
}

bool dtm_value_fits(std::string_view value, std::string_view format) {
  // Only three format qualifiers impose a shape: 102 needs exactly 8 digits, 203 exactly 12
  // digits, and 303 at least 12 characters of any kind. Any other qualifier only needs a non-empty
  // value.
  if (format == "102") return value.size() == 8 && all_digits(value);
  if (format == "203") return value.size() == 12 && all_digits(value);
  if (format == "303") return value.size() >= 12;
  return !value.empty();
}


// The rules that need a catalogue row: mandatory and permitted segments, the UNS section
// code, the BGM document code and number, and the DTM formats.
void check_catalogued(RuleRun& run, const Message& message, const CatalogEntry& entry,
                      const std::string& prefix) {
  const std::string_view type = entry.message_type;
  const std::vector<Segment>& segments = message.segments;

  // One walk finds the mandatory tags and the first UNS and BGM.
  std::array<bool, kMaxMandatory> present{};
  const std::size_t mandatory_count = entry.mandatory_segments.size();
  const Segment* first_uns = nullptr;
  const Segment* first_bgm = nullptr;
  std::array<std::uint32_t, kMaxMandatory> mandatory_keys{};
  for (std::size_t i = 0; i < mandatory_count; ++i) {
    mandatory_keys[i] = short_text_key(entry.mandatory_segments[i]);
  }
  // Each segment is tested against every mandatory tag; repeats set the same flag, so a mandatory
  // tag counts once however often it appears.
  for (const Segment& seg : segments) {
    const std::uint32_t key = short_text_key(seg.tag);
    for (std::size_t i = 0; i < mandatory_count; ++i) {
      // Keys are compared when both texts have one; otherwise the texts are compared, so tags
      // longer than three bytes still match.
      const bool match = key != kNoKey && mandatory_keys[i] != kNoKey
                             ? key == mandatory_keys[i]
                             : same_short_text(seg.tag, entry.mandatory_segments[i]);
      if (match) present[i] = true;
    }
    // Only the first UNS and the first BGM are checked below; later ones are not examined.
    if (first_uns == nullptr && seg.tag == "UNS") first_uns = &seg;
    if (first_bgm == nullptr && seg.tag == "BGM") first_bgm = &seg;
  }

  // Texts are built only for rules that fail.
  const std::string type_text(type);
  // Rule IDs carry the message type, e.g. UNECE-UTILMD-MANDATORY-BGM; the DTM rule below uses one
  // fixed ID instead.
  auto rule_id = [&](std::string_view rule) { return "UNECE-" + type_text + "-" + std::string(rule); };

  // One rule per mandatory tag: a pass if seen, otherwise a failure located at the message rather
  // than at a segment.
  for (std::size_t i = 0; i < mandatory_count; ++i) {
    if (present[i]) {
      record_pass(run);
      continue;
    }
    const std::string tag(entry.mandatory_segments[i]);
    record_directory_check(run, false, rule_id("MANDATORY-" + tag), prefix,
                           "Mandatory segment '" + tag + "' is missing in " + type_text + " message.",
                           "Pflichtsegment '" + tag + "' fehlt in der " + type_text + "-Nachricht.");
  }

  const TagSet allowed(entry.allowed_segments);
  // Every segment yields one pass or one failure, so rules_checked grows with the segment count.
  for (const Segment& seg : segments) {
    if (allowed.contains(seg.tag)) {
      record_pass(run);
      continue;
    }
    record_directory_check(
        run, false, rule_id("UNKNOWN-SEG"), segment_location(prefix, seg, ""),
        "Segment '" + seg.tag + "' is not permitted in UNECE " + type_text + " directory grammar.",
        "Segment '" + seg.tag + "' ist in der UNECE-" + type_text + "-Grammatik nicht zulässig.");
  }

  // Skipped when the row does not ask for it or the message has no UNS; MSCONS expects D, every
  // other type S.
  if (entry.check_uns_section && first_uns != nullptr) {
    const std::string_view expected = type == "MSCONS" ? "D" : "S";
    const std::string_view found = first_uns->value(1, 1);
    if (found == expected) {
      record_pass(run);
    } else {
      const std::string e(expected);
      const std::string f(found);
      record_directory_check(run, false, rule_id("UNS-QUAL"), segment_location(prefix, *first_uns, ""),
                             "UNS.0081 section code must be '" + e + "' (found '" + f + "').",
                             "UNS.0081 Abschnittskennung muss '" + e + "' sein (gefunden '" + f + "').");
    }
  }

  // Both BGM rules need a row with document codes and a BGM present; the identifier test runs even
  // when the code test failed.
  if (!entry.document_name_codes.empty() && first_bgm != nullptr) {
    const std::string_view code = first_bgm->value(1, 1);
    if (contains(entry.document_name_codes, code)) {
      record_pass(run);
    } else {
      const std::string c(code);
      record_directory_check(run, false, rule_id("BGM-CODE"),
                             segment_location(prefix, *first_bgm, ".C002.1001"),
                             "BGM document name code '" + c + "' is not valid for " + type_text + ".",
                             "BGM-Dokumentencode '" + c + "' ist für " + type_text + " ungültig.");
    }
    if (!first_bgm->value(2, 1).empty()) {
      record_pass(run);
    } else {
      record_directory_check(run, false, rule_id("BGM-DOCID"),
                             segment_location(prefix, *first_bgm, ".C106.1004"),
                             "BGM document identifier (1004) must not be empty.",
                             "BGM-Dokumentennummer (1004) darf nicht leer sein.");
    }
  }

  for (const Segment& seg : segments) {
    if (seg.tag != "DTM") continue;
    const std::string_view value = seg.value(1, 2);
    const std::string_view format = seg.value(1, 3);
    if (dtm_value_fits(value, format)) {
      record_pass(run);
      continue;
    }
    const std::string v(value);
    const std::string f(format);
    record_directory_check(
        run, false, "UNECE-DTM-FORMAT", segment_location(prefix, seg, ""),
        "DTM value '" + v + "' does not match format qualifier '" + f + "'.",
        "DTM-Wert '" + v + "' entspricht nicht dem Formatqualifikator '" + f + "'.");
  }
}

void check_message(RuleRun& run, const Message& message, std::size_t n) {
  const std::string prefix = message_prefix(n, message);

  // An unsupported directory is recorded but does not stop the catalogue rules.
  const bool supported = is_supported_directory(message);
  if (supported) {
    record_pass(run);
  } else {
    const std::string dir = directory_text(message);
    record_directory_check(
        run, false, "UNECE-DIR-SUPPORTED", prefix + "/UNH.S009",
        "Directory '" + dir + "' is not in supported UNECE directories (D.96A, D.01B, D.23A).",
        "Verzeichnis '" + dir +
            "' gehört nicht zu den unterstützten UNECE-Verzeichnissen (D.96A, D.01B, D.23A).");
  }

  const CatalogEntry* entry = find_catalog_entry(message.message_type);
  // An unknown message type does stop them: after its failure no further directory rules run for
  // that message.
  if (entry == nullptr) {
    record_directory_check(
        run, false, "UNECE-MSG-UNSUPPORTED", prefix + "/UNH.S009.0065",
        "Message type '" + message.message_type +
            "' is not in supported catalog (ORDERS, ORDRSP, DESADV, INVOIC, CONTRL, APERAK, "
            "UTILMD, MSCONS).",
        "Nachrichtentyp '" + message.message_type +
            "' ist nicht im unterstützten Katalog (ORDERS, ORDRSP, DESADV, INVOIC, CONTRL, "
            "APERAK, UTILMD, MSCONS).");
    return;
  }
  check_catalogued(run, message, *entry, prefix);
}

}  // namespace

std::string message_prefix(std::size_t n, const Message& message) {
  // n is the 1-based ordinal, giving e.g. UNH[1]:ORDERS.
  return "UNH[" + std::to_string(n) + "]:" + message.message_type;
}

std::string segment_location(const std::string& prefix, const Segment& seg,
                             std::string_view suffix) {
  // Joins the prefix, the segment's position and tag, and the suffix, e.g.
  // UNH[2]:UTILMD/SEG[5]:LOC+Z16.
  std::string out = prefix;
  out += "/SEG[";
  out += std::to_string(seg.position);
  out += "]:";
  out += seg.tag;
  out += suffix;
  return out;
}

const CatalogEntry* find_catalog_entry(std::string_view message_type) {
  for (const CatalogEntry& entry : MESSAGE_CATALOG) {
    // Linear scan; the first row with an equal type wins, and nullptr means the type has no row.
    if (entry.message_type == message_type) return &entry;
  }
  return nullptr;
}

bool is_supported_directory(const Message& message) {
  // CONTRL passes whatever its version and release; any other type needs version D and a release
  // among the five in kSupportedReleases.
  if (message.message_type == "CONTRL") return true;
  if (message.version != "D") return false;
  for (std::string_view release : kSupportedReleases) {
    if (message.release == release) return true;
  }
  return false;
}

void record_directory_check(RuleRun& run, bool passed, std::string_view rule_id,
                            std::string_view location, std::string_view message_en,
                            std::string_view message_de) {
  // Directory rules are always filed at error severity under the directory-grammar layer.
  record_check(run, passed, rule_id, FindingLayer::DirectoryGrammar, Severity::Error, location,
               message_en, message_de);
}

ValidationReport validate_directory(const Interchange& interchange) {
  ValidationReport syntax = validate_syntax(interchange);
  // Counting continues from the syntax layer's total, and its findings stay ahead of the directory
  // findings.
  RuleRun run{syntax.rules_checked, std::move(syntax.findings)};
  std::string standard = "EDIFACT";

  const std::vector<const Message*> messages = all_messages(interchange);
  for (std::size_t n = 0; n < messages.size(); ++n) {
    const Message& message = *messages[n];
    // Only the first message names the standard, as EDIFACT, its directory text and its type; an
    // interchange with no messages keeps plain EDIFACT.
    if (n == 0) standard = "EDIFACT:" + directory_text(message) + ":" + message.message_type;
    check_message(run, message, n + 1);
  }

  return build_report(standard, true, false, run.rules_checked, std::move(syntax.scope_notices),
                      std::move(run.findings));
}

}  // namespace tarvoxel
