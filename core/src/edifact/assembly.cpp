// Envelope assembly: sorts the tokenized segments into header, groups and messages.
// Forgiving by design: envelope irregularities shape the result, the syntax layer reports them.
#include "edifact/parser.hpp"

namespace tarvoxel {

namespace {

bool is_edi_white_space(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Parsed tags are exactly three bytes, so these tests need no general string compare.
bool is_envelope_tag(const std::string& tag) {
  return tag.size() == 3 && tag[0] == 'U' && tag[1] == 'N' &&
         (tag[2] == 'B' || tag[2] == 'G' || tag[2] == 'E' || tag[2] == 'H' || tag[2] == 'T' ||
          tag[2] == 'Z');
}

// A message's segments: its UNH at first, every later non-envelope segment up to last, and
// last itself when it is the closing UNT. Collected when the message closes, so each
// message's list is allocated once.
void collect_segments(const std::vector<Segment>& all, std::size_t first, std::size_t last,
                      bool closed, Message& m) {
  const std::size_t body_end = closed ? last : last + 1;
  // Envelope segments inside a message are rare, so the span is a close upper bound.
  m.segments.reserve(last - first + 1);
  m.segments.push_back(all[first]);
  for (std::size_t i = first + 1; i < body_end; ++i) {
    if (!is_envelope_tag(all[i].tag)) m.segments.push_back(all[i]);
  }
  if (closed) m.segments.push_back(all[last]);
}

void close_message(Interchange& ic, std::optional<Group>& group, Message&& m) {
  if (group) {
    group->messages.push_back(std::move(m));
  } else {
    ic.messages.push_back(std::move(m));
  }
}

}  // namespace

Result<Interchange> assemble_interchange(TokenizerState&& state) {
  std::size_t trailing = 0;
  for (char c : state.pending) {
    if (!is_edi_white_space(c)) ++trailing;
  }
  if (trailing != 0) {
    return CoreError{CoreErrorKind::EdifactSyntax,
                     "Unterminated trailing EDIFACT segment (" + std::to_string(trailing) + " bytes)"};
  }
  if (state.segments.empty()) {
    return CoreError{CoreErrorKind::EdifactSyntax, "Empty EDIFACT interchange"};
  }

  Interchange ic;
  ic.syntax_version = state.current_syntax_version;
  ic.service_characters = state.service_characters.value_or(DEFAULT_SERVICE_CHARACTERS);
  ic.segments = std::move(state.segments);

  std::optional<Group> group;
  std::optional<Message> message;
  std::size_t message_start = 0;  // index of the open message's UNH
  const std::size_t count = ic.segments.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Segment& seg = ic.segments[i];
    const std::string& tag = seg.tag;
    if (!is_envelope_tag(tag)) continue;  // content: collected when its message closes
    if (tag == "UNB") {
      ic.syntax_id = std::string(seg.value(1, 1));
      ic.sender_id = std::string(seg.value(2, 1));
      ic.sender_qualifier = std::string(seg.value(2, 2));
      ic.recipient_id = std::string(seg.value(3, 1));
      ic.recipient_qualifier = std::string(seg.value(3, 2));
      ic.preparation_date = std::string(seg.value(4, 1));
      ic.preparation_time = std::string(seg.value(4, 2));
      ic.control_ref = std::string(seg.value(5, 1));
      ic.syntax_version = parse_unsigned_byte(seg.value(1, 2)).value_or(3);
      ic.unb_segment = seg;
    } else if (tag == "UNG") {
      group.emplace();
      group->group_id = std::string(seg.value(1, 1));
      group->group_reference = std::string(seg.value(5, 1));
    } else if (tag == "UNE") {
      if (group) {
        group->declared_message_count = parse_unsigned_count(seg.value(1, 1));
        group->trailer_reference = std::string(seg.value(2, 1));
        ic.groups.push_back(std::move(*group));
        group.reset();
      }
    } else if (tag == "UNH") {
      message.emplace();
      message->reference = std::string(seg.value(1, 1));
      message->message_type = std::string(seg.value(2, 1));
      message->version = std::string(seg.value(2, 2));
      message->release = std::string(seg.value(2, 3));
      message->agency = std::string(seg.value(2, 4));
      const std::string_view assoc = seg.value(2, 5);
      if (!assoc.empty()) message->association_code = std::string(assoc);
      message_start = i;
    } else if (tag == "UNT") {
      if (message) {
        message->declared_segment_count = parse_unsigned_count(seg.value(1, 1));
        message->trailer_reference = std::string(seg.value(2, 1));
        collect_segments(ic.segments, message_start, i, true, *message);
        close_message(ic, group, std::move(*message));
        message.reset();
      }
    } else if (tag == "UNZ") {
      ic.unz_segment = seg;
    }
  }
  if (message) {
    collect_segments(ic.segments, message_start, count - 1, false, *message);
    close_message(ic, group, std::move(*message));
  }
  if (group) ic.groups.push_back(std::move(*group));
  return ic;
}

Result<Interchange> parse_interchange(std::string_view bytes) {
  TokenizerState state;
  if (auto err = tokenize_segments(state, bytes)) return std::move(*err);
  return assemble_interchange(std::move(state));
}

}  // namespace tarvoxel
