/*
 * Builds a CONTRL reply for a whole interchange. A UCI covers the interchange, then one UCM
 * follows for each message in all_messages order, and all of them carry the same action code. A
 * rejection only appends one extra code to the UCI and to each UCM; no per-segment detail is
 * written.
 */
#include <string>
#include <vector>

#include "edifact/generators.hpp"

namespace tarvoxel {

std::string generate_contrl(const Interchange& interchange, bool accepted) {
  const Interchange& ic = interchange;
  const char* action = accepted ? "7" : "4";
  const std::string ack_reference = "CTRL" + std::string(leading_characters(ic.control_ref, 10));
  const std::vector<const Message*> messages = all_messages(ic);

  std::vector<Segment> segments;
  // UNB, UNH, UCI, UNT and UNZ, plus one UCM for each message.
  segments.reserve(messages.size() + 5);
  segments.push_back(acknowledgement_unb(ic, ack_reference));
  segments.push_back(make_segment("UNH", {element_from_str("1"), Element{{{"CONTRL", "D", "3", "UN"}}}}));

  std::vector<Element> uci{element_from_string_ref(ic.control_ref),
                           element_from_pair(ic.sender_id, ic.sender_qualifier),
                           element_from_pair(ic.recipient_id, ic.recipient_qualifier), element_from_str(action)};
  if (!accepted) uci.push_back(element_from_str("28"));
  segments.push_back(make_segment("UCI", uci));

  for (const Message* m : messages) {
    std::vector<Element> ucm{element_from_string_ref(m->reference),
                             Element{{{m->message_type, m->version, m->release, m->agency}}},
                             element_from_str(action)};
    if (!accepted) ucm.push_back(element_from_str("13"));
    segments.push_back(make_segment("UCM", ucm));
  }

  // Counts UNH through UNT: UNH, UCI and UNT plus the UCMs, so 2 messages give 5.
  segments.push_back(make_segment(
      "UNT", {element_from_string(std::to_string(3 + messages.size())), element_from_str("1")}));
  segments.push_back(make_segment("UNZ", {element_from_str("1"), element_from_string_ref(ack_reference)}));

  // The writer's repetition flag follows the received interchange: it is on only for syntax
  // version 4 and above.
  return serialize_generated(segments, ic.syntax_version >= 4);
}

}  // namespace tarvoxel
