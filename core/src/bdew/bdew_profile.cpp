/*
 * Applies the BDEW market-communication rules on top of the directory layer's report.
 * validate_bdew takes over that report's rule count, findings and scope notices, and picks a
 * profile row by comparing the reference date with each row's effective date. It then checks the
 * UNB partner IDs and qualifiers once, and each message's type, LOC location IDs and NAD
 * market-partner IDs. All of this goes through one shared RuleRun, so passes and failures keep
 * adding to the earlier layers' totals. The MaLo and GS1 identifier tests share one weighted
 * modulo-10 check-digit routine.
 */
#include "bdew/bdew_profile.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "directory/directory_layer.hpp"
#include "unicode.hpp"

namespace tarvoxel {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
// Meaningful only for ASCII digits; every caller checks all_digits before weighting.
unsigned digit_value(char c) { return static_cast<unsigned>(c - '0'); }

bool all_digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), is_digit);
}

// Digits 1..length-1 weighted odd_weight (odd positions from the left) and even_weight
// (even positions); the last digit must be the modulo-10 complement of the sum.
bool check_digit_holds(std::string_view digits, unsigned odd_weight, unsigned even_weight) {
  unsigned sum = 0;
  // i + 1 < size leaves out the last digit, which is the check digit itself; index 0 is the first
  // position, so it takes odd_weight.
  for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
    sum += digit_value(digits[i]) * (i % 2 == 0 ? odd_weight : even_weight);
  }
  // The outer % 10 turns a complement of 10 into 0, so a weighted sum of 40 needs a last digit of
  // 0. Products are added whole (9 x 2 adds 18). With weights 1 and 2, the digits 5123456789 sum
  // to 75, so 51234567895 passes. back() needs a non-empty view, which the callers' length tests
  // ensure.
  return digit_value(digits.back()) == (10 - sum % 10) % 10;
}

// The profile name and the reference date are inserted as given, without any checking or escaping.
std::string scope_notice(std::string_view name, std::string_view date) {
  std::string out = "BDEW_SCOPE_NOTICE (";
  out += name;
  out += ", effective ";
  out += date;
  out +=
      "): Publicly documented ISO 9735 / UNECE / MaLo / MeLo / BDEW-ID routing & structural "
      "rules validated. Proprietary edi@energy AHB Pr\xC3\xBC" "fidentifikator condition matrices "
      "require licensed BDEW AHB tables and are explicitly marked BLOCKED_PROPRIETARY_AHB.";
  return out;
}

std::string quoted(std::string_view before, std::string_view id, std::string_view after) {
  std::string out;
  // The total length is reserved first, so the three appends do not reallocate.
  out.reserve(before.size() + id.size() + after.size());
  out += before;
  out += id;
  out += after;
  return out;
}

// Records one identifier rule; the texts are only built when the rule failed.
void record_id_rule(RuleRun& run, bool passed, std::string_view rule_id,
                    const std::string& location_prefix, const Segment& seg,
                    std::string_view location_suffix, std::string_view id,
                    std::string_view en_before, std::string_view en_after,
                    std::string_view de_before, std::string_view de_after) {
  // A pass only counts; the location and both message texts are built, and record_bdew_check
  // called, only on failure.
  if (passed) {
    record_pass(run);
    return;
  }
  record_bdew_check(run, false, rule_id, segment_location(location_prefix, seg, location_suffix),
                    quoted(en_before, id, en_after),
                    quoted(de_before, id, de_after));
}

// Records three rules per interchange: one per partner ID and one for both qualifiers together.
// Unlike the message rules, these texts are built whether or not the check fails.
void check_unb(RuleRun& run, const Interchange& ic) {
  record_bdew_check(
      run, has_valid_gs1_check_digit(ic.sender_id), "BDEW-UNB-SENDER-ID", "UNB.S002.0004",
      quoted("UNB sender '", ic.sender_id, "' failed 13-digit BDEW/GS1 check-digit validation."),
      quoted("UNB-Absender '", ic.sender_id,
             "' hat die 13-stellige BDEW/GS1-Pr\xC3\xBC" "fziffernpr\xC3\xBC" "fung nicht bestanden."));
  record_bdew_check(
      run, has_valid_gs1_check_digit(ic.recipient_id), "BDEW-UNB-RECIPIENT-ID", "UNB.S003.0010",
      quoted("UNB recipient '", ic.recipient_id,
             "' failed 13-digit BDEW/GS1 check-digit validation."),
      quoted("UNB-Empf\xC3\xA4nger '", ic.recipient_id,
             "' hat die 13-stellige BDEW/GS1-Pr\xC3\xBC" "fziffernpr\xC3\xBC" "fung nicht bestanden."));
  // One rule covers both qualifiers: it fails if either is not one of the two codes.
  const auto qualifier_ok = [](std::string_view q) { return q == "500" || q == "14"; };
  record_bdew_check(
      run, qualifier_ok(ic.sender_qualifier) && qualifier_ok(ic.recipient_qualifier),
      "BDEW-UNB-QUAL", "UNB.S002/S003",
      "BDEW UNB partner qualifiers must be '500' (BDEW) or '14' (GS1).",
      "BDEW-UNB-Partnerqualifikatoren m\xC3\xBCssen '500' (BDEW) oder '14' (GS1) sein.");
}

void check_message(RuleRun& run, const Message& message, std::size_t ordinal) {
  const std::string prefix = message_prefix(ordinal, message);
  const std::string_view type = message.message_type;

  const bool in_scope = type == "UTILMD" || type == "MSCONS" || type == "INVOIC" ||
                        type == "APERAK" || type == "CONTRL";
  // Every message yields exactly one type rule, a pass for the five listed types and otherwise a
  // failure at the message prefix; the segment rules below run either way.
  if (in_scope) {
    record_pass(run);
  } else {
    record_bdew_check(
        run, false, "BDEW-MSG-TYPE", prefix,
        quoted("Message type '", type,
               "' is outside BDEW MaKo scope (UTILMD, MSCONS, INVOIC, APERAK, CONTRL)."),
        quoted("Nachrichtentyp '", type, "' liegt au\xC3\x9F" "erhalb des BDEW-MaKo-Umfangs."));
  }

  for (const Segment& seg : message.segments) {
    // LOC segments without elements are skipped, and a LOC whose qualifier is none of Z16, Z17 or
    // 172 records nothing at all.
    if (seg.tag != "LOC" || seg.element_count() == 0) continue;
    const std::string_view qualifier = seg.value(1, 1);
    const std::string_view id = seg.value(2, 1);
    if (qualifier == "Z16") {
      record_id_rule(run, is_valid_malo_id(id), "BDEW-MALO-ID", prefix, seg, "+Z16",
                     id, "Invalid 11-digit MaLo-ID '", "' (BDEW check-digit failure).",
                     "Ung\xC3\xBCltige 11-stellige MaLo-ID '",
                     "' (BDEW-Pr\xC3\xBC" "fziffer fehlerhaft).");
    } else if (qualifier == "Z17") {
      record_id_rule(run, is_valid_melo_id(id), "BDEW-MELO-ID", prefix, seg, "+Z17",
                     id, "Invalid 33-character MeLo-ID '",
                     "' (expected DE + 11 digits + 20 alnum).",
                     "Ung\xC3\xBCltige 33-stellige MeLo-ID '",
                     "' (erwartet DE + 11 Ziffern + 20 alphanumerisch).");
    } else if (qualifier == "172") {
      // Qualifier 172 accepts either identifier form, so an 11-digit MaLo-ID and a 33-character
      // MeLo-ID both pass.
      record_id_rule(run, is_valid_malo_id(id) || is_valid_melo_id(id), "BDEW-LOC172-ID", prefix,
                     seg, "+172", id, "MSCONS LOC+172 identifier '",
                     "' is neither a valid MaLo-ID (11 digits) nor MeLo-ID (33 chars).",
                     "MSCONS LOC+172 Kennung '",
                     "' ist weder eine g\xC3\xBCltige MaLo-ID noch eine MeLo-ID.");
    }
  }

  for (const Segment& seg : message.segments) {
    if (seg.tag != "NAD") continue;
    const std::string_view qualifier = seg.value(1, 1);
    // Only NAD with qualifier MS or MR is checked; the location suffix repeats the qualifier,
    // giving e.g. UNH[1]:UTILMD/SEG[4]:NAD+MS.
    if (qualifier != "MS" && qualifier != "MR") continue;
    const std::string_view id = seg.value(2, 1);
    record_id_rule(run, has_valid_gs1_check_digit(id), "BDEW-NAD-PARTNER-ID", prefix,
                   seg, qualifier == "MS" ? "+MS" : "+MR", id,
                   "BDEW NAD market partner ID '", "' failed 13-digit check-digit validation.",
                   "BDEW NAD-Marktpartner-ID '",
                   "' hat die 13-stellige Pr\xC3\xBC" "fziffernpr\xC3\xBC" "fung nicht bestanden.");
  }
}

}  // namespace

std::string_view usable_reference_date(std::string_view date) {
  // Any text that is not valid UTF-8 falls back to DEFAULT_BDEW_DATE; valid UTF-8 that is no date
  // at all is returned unchanged.
  return is_valid_utf8(date) ? date : std::string_view(DEFAULT_BDEW_DATE);
}

BdewProfile select_bdew_profile(std::string_view reference_date) {
  // Starting from the first row means a date earlier than every row still selects
  // BDEW-MaKo-2024-04.
  BdewProfile chosen = BDEW_PROFILES.front();
  for (const BdewProfile& p : BDEW_PROFILES) {
    // string_view orders bytes as unsigned values, a prefix first.
    if (p.effective_date <= reference_date) chosen = p;
  }
  // Because rows ascend, the last match wins. "2025-06-15" passes the 2024 and 2025 rows and
  // yields BDEW-MaKo-2025-04, and "2025-04-01" itself also selects that row. "2023-12-31" keeps
  // the first row, and "2025" sorts before "2025-04-01", so it yields the 2024 row.
  return chosen;
}

bool is_valid_malo_id(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  // && short-circuits, so check_digit_holds only sees exactly 11 ASCII digits, weighted 1, 2, 1, 2
  // from the first digit.
  return t.size() == 11 && all_digits(t) && check_digit_holds(t, 1, 2);
}

bool is_valid_melo_id(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  // The trimmed length must be exactly 2 + 11 + 20 = 33. No check digit is computed here, and
  // lower-case letters in the tail fail.
  if (t.size() != 33 || t.substr(0, 2) != "DE") return false;
  const std::string_view digits = t.substr(2, 11);
  const std::string_view tail = t.substr(13);
  return all_digits(digits) &&
         std::all_of(tail.begin(), tail.end(), [](char c) { return is_digit(c) || is_upper(c); });
}

bool has_valid_gs1_check_digit(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  // Weights 1 and 3 alternate from the left. For 400638133393 the weighted sum is 89, so
  // 4006381333931 passes.
  return t.size() == 13 && all_digits(t) && check_digit_holds(t, 1, 3);
}

void record_bdew_check(RuleRun& run, bool passed, std::string_view rule_id,
                       std::string_view location, std::string_view message_en,
                       std::string_view message_de) {
  // Every BDEW rule is filed under the industry-profile layer at error severity, which tells its
  // findings apart from directory-layer ones in the shared list.
  record_check(run, passed, rule_id, FindingLayer::IndustryProfile, Severity::Error, location,
               message_en, message_de);
}

ValidationReport validate_bdew(const Interchange& interchange, std::string_view reference_date) {
  // The directory layer runs first and itself runs the syntax layer. Its count and findings seed
  // the RuleRun, so rules_checked ends as the total over all three layers.
  ValidationReport d = validate_directory(interchange);
  RuleRun run{d.rules_checked, std::move(d.findings)};
  std::vector<std::string> notices = std::move(d.scope_notices);

  const BdewProfile profile = select_bdew_profile(reference_date);
  // Exactly one scope notice is added per call, after any that the earlier layers produced.
  notices.push_back(scope_notice(profile.name, reference_date));

  check_unb(run, interchange);

  const std::vector<const Message*> messages = all_messages(interchange);
  // Ordinals start at 1 to match the UNH[n] prefixes built by message_prefix.
  for (std::size_t i = 0; i < messages.size(); ++i) check_message(run, *messages[i], i + 1);

  std::string standard = "BDEW:";
  standard += profile.name;
  standard += ':';
  // The standard names the profile and the first message's type, e.g.
  // BDEW:BDEW-MaKo-2026-04:UTILMD, or ends in UNKNOWN for an interchange without messages.
  if (messages.empty()) {
    standard += "UNKNOWN";
  } else {
    standard += messages.front()->message_type;
  }
  return build_report(standard, true, true, run.rules_checked, std::move(notices),
                      std::move(run.findings));
}

}  // namespace tarvoxel
