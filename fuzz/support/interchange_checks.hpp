// Invariants of a parsed interchange, shared by the EDIFACT fuzz targets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "edifact/model.hpp"
#include "edifact/parser.hpp"
#include "error.hpp"
#include "support/checks.hpp"

namespace tarvoxel::fuzz {

// The six service segments that open or close an interchange, group or message; none of them may
// appear inside a message.
inline bool is_envelope_tag(std::string_view tag) {
  return tag == "UNB" || tag == "UNG" || tag == "UNE" || tag == "UNH" || tag == "UNT" ||
         tag == "UNZ";
}

inline bool same_segment(const Segment& a, const Segment& b) { return a == b; }

// A failed parse reports one of the parser's two kinds with a readable display text.
inline void check_parse_error(const CoreError& error) {
  TARVOXEL_INVARIANT(error.kind == CoreErrorKind::EdifactSyntax ||
                     error.kind == CoreErrorKind::ResourceLimit);
  TARVOXEL_INVARIANT(!error.detail.empty());
  TARVOXEL_INVARIANT(utf8_ok(core_error_message(error)));
}

inline void check_message(const Interchange& ic, const Message& m) {
  TARVOXEL_INVARIANT(!m.segments.empty());
  TARVOXEL_INVARIANT(m.segments.front().tag == "UNH");
  // trailer_reference is set exactly when the message's UNT was read; an unclosed message has no
  // UNT and no declared count.
  const bool closed = m.trailer_reference.has_value();
  // Its last segment is its UNT exactly when the UNT was seen.
  TARVOXEL_INVARIANT((m.segments.back().tag == "UNT") == closed);
  if (closed) TARVOXEL_INVARIANT(m.segments.size() >= 2);
  if (!closed) TARVOXEL_INVARIANT(!m.declared_segment_count.has_value());
  std::size_t previous = 0;
  for (std::size_t i = 0; i < m.segments.size(); ++i) {
    const Segment& s = m.segments[i];
    // Every segment of a message is a copy of the segment at its position, in input order.
    TARVOXEL_INVARIANT(s.position > previous && s.position <= ic.segments.size());
    TARVOXEL_INVARIANT(same_segment(s, ic.segments[s.position - 1]));
    previous = s.position;
    // For a closed message the inner segments lie between UNH and UNT. An unclosed one has no UNT,
    // so its last segment also counts as inner.
    const bool inner = i > 0 && !(closed && i + 1 == m.segments.size());
    if (inner) TARVOXEL_INVARIANT(!is_envelope_tag(s.tag));
  }
  const Segment& unh = m.segments.front();
  // The reference is element 1 of UNH and the type is element 2, both taken from the first
  // component.
  TARVOXEL_INVARIANT(m.reference == unh.value(1, 1));
  TARVOXEL_INVARIANT(m.message_type == unh.value(2, 1));
  if (m.association_code) TARVOXEL_INVARIANT(!m.association_code->empty());
}

inline void check_interchange(const Interchange& ic) {
  TARVOXEL_INVARIANT(!ic.segments.empty());
  TARVOXEL_INVARIANT(ic.segments.size() <= MAX_SEGMENTS);
  const Segment* last_unb = nullptr;
  const Segment* last_unz = nullptr;
  std::size_t unh_count = 0;
  for (std::size_t i = 0; i < ic.segments.size(); ++i) {
    const Segment& s = ic.segments[i];
    // The segments of the interchange are numbered 1, 2, 3 in order with no gaps, which
    // check_message depends on when it indexes by position.
    TARVOXEL_INVARIANT(s.position == i + 1);
    TARVOXEL_INVARIANT(s.tag.size() == 3);
    for (char c : s.tag) TARVOXEL_INVARIANT((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    bool texts_ok = true;
    s.for_each_text([&](std::string_view t) { texts_ok = texts_ok && utf8_ok(t); });
    TARVOXEL_INVARIANT(texts_ok);
    for (std::size_t e = 0; e < s.element_count(); ++e) {
      const ElementView el = s.element(e);
      // Even an empty element has one repetition holding one empty component, so neither count is
      // ever zero.
      TARVOXEL_INVARIANT(el.repetition_count() >= 1);
      for (std::size_t r = 0; r < el.repetition_count(); ++r) {
        TARVOXEL_INVARIANT(el.component_count(r) >= 1);
      }
    }
    // Each later UNB or UNZ replaces the earlier one, so the header fields must come from the last
    // occurrence when there are several.
    if (s.tag == "UNB") last_unb = &s;
    if (s.tag == "UNZ") last_unz = &s;
    if (s.tag == "UNH") ++unh_count;
  }
  TARVOXEL_INVARIANT(ic.unb_segment.has_value() == (last_unb != nullptr));
  TARVOXEL_INVARIANT(ic.unz_segment.has_value() == (last_unz != nullptr));
  if (last_unb) {
    TARVOXEL_INVARIANT(same_segment(*ic.unb_segment, *last_unb));
    TARVOXEL_INVARIANT(ic.syntax_id == last_unb->value(1, 1));
    TARVOXEL_INVARIANT(ic.sender_id == last_unb->value(2, 1));
    TARVOXEL_INVARIANT(ic.recipient_id == last_unb->value(3, 1));
    TARVOXEL_INVARIANT(ic.control_ref == last_unb->value(5, 1));
    // The version is component 2 of UNB element 1; it is 3 when that component does not parse as
    // an unsigned byte.
    TARVOXEL_INVARIANT(ic.syntax_version ==
                       parse_unsigned_byte(last_unb->value(1, 2)).value_or(std::uint8_t{3}));
  } else {
    TARVOXEL_INVARIANT(ic.syntax_id.empty() && ic.sender_id.empty() && ic.control_ref.empty());
  }
  if (last_unz) TARVOXEL_INVARIANT(same_segment(*ic.unz_segment, *last_unz));
  const auto messages = all_messages(ic);
  // Every message begins with a UNH, so there can never be more messages than UNH segments.
  TARVOXEL_INVARIANT(messages.size() <= unh_count);
  for (const Message* m : messages) check_message(ic, *m);
}

}  // namespace tarvoxel::fuzz
