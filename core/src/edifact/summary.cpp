/*
 * Renders an interchange as one compact JSON object: syntax identifier and version, sender,
 * recipient, control reference, the total number of segments, and a messages array built from
 * all_messages. Each message object carries its reference, type, directory text, association code
 * and segment count. Every string value goes through append_json_string.
 */
#include "edifact/summary.hpp"

#include "json_escape.hpp"

namespace tarvoxel {

std::string summary_to_json(const Interchange& interchange) {
  const std::vector<const Message*> messages = all_messages(interchange);
  std::string out;
  // The reservation is only a size estimate; the string grows past it as needed.
  out.reserve(256 + messages.size() * 128);
  out += "{\"syntax_id\":";
  append_json_string(out, interchange.syntax_id);
  out += ",\"syntax_version\":";
  out += std::to_string(static_cast<unsigned>(interchange.syntax_version));
  out += ",\"sender_id\":";
  append_json_string(out, interchange.sender_id);
  out += ",\"recipient_id\":";
  append_json_string(out, interchange.recipient_id);
  out += ",\"control_ref\":";
  append_json_string(out, interchange.control_ref);
  out += ",\"segment_count\":";
  out += std::to_string(interchange.segments.size());
  out += ",\"message_count\":";
  out += std::to_string(messages.size());
  out += ",\"messages\":[";
  // first keeps a comma from being written before the first message object.
  bool first = true;
  for (const Message* m : messages) {
    if (!first) out += ',';
    first = false;
    out += "{\"reference\":";
    append_json_string(out, m->reference);
    out += ",\"type\":";
    append_json_string(out, m->message_type);
    out += ",\"directory\":";
    append_json_string(out, directory_text(*m));
    out += ",\"association_code\":";
    // A message without an association code gets JSON null rather than an empty string.
    if (m->association_code) {
      append_json_string(out, *m->association_code);
    } else {
      out += "null";
    }
    out += ",\"segment_count\":";
    out += std::to_string(m->segments.size());
    out += '}';
  }
  out += "]}";
  return out;
}

}  // namespace tarvoxel
