#include "peppol/xml_reader.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "unicode.hpp"

namespace tarvoxel {

namespace {

// Inside tags only these five count as white space.
bool is_tag_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

// Byte length of the White_Space character that starts at s[i], 0 when none does.
// Decodes defensively: a truncated, overlong or malformed sequence is no white space.
std::size_t white_space_length_at(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return b0 == 0x20 || (b0 >= 0x09 && b0 <= 0x0D) ? 1 : 0;
  std::size_t len;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1Fu, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0Fu, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07u, min = 0x10000;
  } else {
    return 0;
  }
  if (s.size() - i < len) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3Fu);
  }
  return cp >= min && is_white_space(cp) ? len : 0;
}

CoreError xml_error(std::string detail) { return CoreError{CoreErrorKind::Xml, std::move(detail)}; }

bool starts_with_upper(std::string_view text, std::size_t at, std::string_view upper) {
  if (text.size() - at < upper.size()) return false;
  for (std::size_t k = 0; k < upper.size(); ++k) {
    char c = text[at + k];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[k]) return false;
  }
  return true;
}

// True when "<!DOCTYPE" or "<!ENTITY" occurs anywhere, in any letter case. Nothing is
// exempt, not even comments or CDATA: the reader never resolves declarations, and
// refusing them outright keeps it that way.
bool has_declaration(std::string_view text) {
  std::size_t at = text.find("<!");
  while (at != std::string_view::npos) {
    if (starts_with_upper(text, at + 2, "DOCTYPE") || starts_with_upper(text, at + 2, "ENTITY")) {
      return true;
    }
    at = text.find("<!", at + 2);
  }
  return false;
}

void append_decoded(std::string& out, std::string_view text) {
  // One left-to-right pass. The result equals replacing the five references one kind
  // after the other with &amp; last, since no replacement can form another reference.
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text.substr(i));
      return;
    }
    out.append(text.substr(i, amp - i));
    const std::string_view rest = text.substr(amp);
    if (rest.starts_with("&lt;")) {
      out += '<', i = amp + 4;
    } else if (rest.starts_with("&gt;")) {
      out += '>', i = amp + 4;
    } else if (rest.starts_with("&quot;")) {
      out += '"', i = amp + 6;
    } else if (rest.starts_with("&apos;")) {
      out += '\'', i = amp + 6;
    } else if (rest.starts_with("&amp;")) {
      out += '&', i = amp + 5;
    } else {
      out += '&', i = amp + 1;
    }
  }
}

// Reads the attributes that follow the tag name, storing them into out[0..count) when
// out is given; returns their number. Malformed trailing material ends the list quietly; only an "="
// without a quoted value is an error.
Result<std::size_t> read_attributes(std::string_view rest, XmlAttribute* out,
                                    std::string& scratch) {
  const std::size_t n = rest.size();
  std::size_t count = 0;
  std::size_t i = 0;
  while (true) {
    while (i < n && is_tag_space(rest[i])) ++i;
    if (i >= n) return count;
    const std::size_t name_start = i;
    while (i < n && !is_tag_space(rest[i]) && rest[i] != '=') ++i;
    if (i >= n) return count;
    const std::string_view name = rest.substr(name_start, i - name_start);
    while (i < n && is_tag_space(rest[i])) ++i;
    if (i >= n || rest[i] != '=') return count;
    ++i;
    while (i < n && is_tag_space(rest[i])) ++i;
    if (i >= n || (rest[i] != '"' && rest[i] != '\'')) {
      return xml_error("Invalid attribute quote for '" + std::string(name) + "'");
    }
    const char quote = rest[i++];
    std::size_t end = rest.find(quote, i);
    if (end == std::string_view::npos) end = n;
    if (out) {
      out[count].name = XmlText(xml_local_name(name));
      scratch.clear();
      append_decoded(scratch, rest.substr(i, end - i));
      out[count].value = XmlText(scratch);
    }
    ++count;
    i = end < n ? end + 1 : n;
  }
}

// Index of the ">" that ends the start tag opened at text[lt], skipping quoted
// stretches; npos when the text ends first.
std::size_t find_tag_end(std::string_view text, std::size_t lt) {
  std::size_t i = lt + 1;
  while (true) {
    i = text.find_first_of("\"'>", i);
    if (i == std::string_view::npos || text[i] == '>') return i;
    i = text.find(text[i], i + 1);
    if (i == std::string_view::npos) return i;
    ++i;
  }
}

// Above this a text buffer is given back once its element is finished.
constexpr std::size_t kKeptTextCapacity = std::size_t{1} << 20;

// What the checking pass learns for the building pass: the number of children of every
// element, in the order of the start tags.
struct Shape {
  std::vector<std::uint32_t> child_counts;
};

// One pass of the reader. Without kBuild it only checks the markup and fills shape;
// with kBuild it builds the tree into root, reserving from shape. Both passes meet the
// same errors in the same order, so the building pass fails only where the first did.
template <bool kBuild>
std::optional<CoreError> read_markup(std::string_view text, Shape& shape,
                                     std::optional<XmlNode>* root) {
  const std::size_t n = text.size();
  std::vector<std::string_view> open_names;  // innermost last; at most MAX_XML_DEPTH + 1
  std::vector<std::size_t> open_ordinals;    // checking pass: start-tag ordinals
  // Building pass: the elements under construction, how many children each has
  // received, and the text gathered for each so far (buffers reused across elements of
  // one depth, so each finished text is stored once at its exact size).
  std::vector<XmlNode> open_nodes;
  std::vector<std::size_t> open_filled;
  std::vector<std::string> open_texts;
  std::string scratch;
  std::size_t next_ordinal = 0;  // building pass: start tags met so far

  auto attach = [&](XmlNode&& node) {
    if (!open_nodes.empty()) {
      // Both passes read the same markup, so the list made from the first pass's count
      // has room for exactly the children the second finds.
      XmlList<XmlNode>& children = open_nodes.back().children;
      std::size_t& filled = open_filled.back();
      if (filled < children.size()) children[filled++] = std::move(node);
    } else {
      *root = std::move(node);  // the last completed top-level element wins
    }
  };
  auto append_text = [&](std::string_view run, bool decode) {
    if constexpr (kBuild) {
      if (open_nodes.empty()) return;
      std::string& gathered = open_texts[open_nodes.size() - 1];
      if (decode) {
        append_decoded(gathered, run);
      } else {
        gathered.append(run);
      }
    }
  };

  std::size_t pos = 0;
  while (pos < n) {
    if (text[pos] != '<') {
      std::size_t end = text.find('<', pos);
      if (end == std::string_view::npos) end = n;
      append_text(text.substr(pos, end - pos), true);
      pos = end;
      continue;
    }
    const std::string_view here = text.substr(pos);
    if (here.starts_with("<!--")) {
      const std::size_t end = text.find("-->", pos + 4);
      if (end == std::string_view::npos) return xml_error("Unterminated XML comment");
      pos = end + 3;
    } else if (here.starts_with("<?")) {
      const std::size_t end = text.find("?>", pos + 2);
      if (end == std::string_view::npos) return xml_error("Unterminated XML PI");
      pos = end + 2;
    } else if (here.starts_with("<![CDATA[")) {
      const std::size_t end = text.find("]]>", pos + 9);
      if (end == std::string_view::npos) return xml_error("Unterminated CDATA");
      append_text(text.substr(pos + 9, end - pos - 9), false);
      pos = end + 3;
    } else if (here.starts_with("</")) {
      const std::size_t end = text.find('>', pos + 2);
      if (end == std::string_view::npos) return xml_error("Unterminated closing tag");
      const std::string_view closing = trim_xml_white_space(text.substr(pos + 2, end - pos - 2));
      if (open_names.empty()) {
        return xml_error("Unexpected closing tag </" + std::string(closing) + ">");
      }
      const std::string_view open = open_names.back();
      open_names.pop_back();
      const std::string_view local = xml_local_name(closing);
      if (open != local) {
        return xml_error("Mismatched closing tag </" + std::string(local) + "> for <" +
                         std::string(open) + ">");
      }
      if constexpr (kBuild) {
        XmlNode node = std::move(open_nodes.back());
        open_nodes.pop_back();
        open_filled.pop_back();
        std::string& gathered = open_texts[open_nodes.size()];
        node.text = XmlText(gathered);
        gathered.clear();
        // A buffer that once held a huge text should not stay that large.
        if (gathered.capacity() > kKeptTextCapacity) std::string().swap(gathered);
        attach(std::move(node));
      } else {
        open_ordinals.pop_back();
      }
      pos = end + 1;
    } else {
      if (open_names.size() > MAX_XML_DEPTH) {
        return CoreError{CoreErrorKind::ResourceLimit, "XML nesting depth exceeds 256"};
      }
      if (pos + 1 >= n) return xml_error("Unterminated opening tag");
      const std::size_t end = find_tag_end(text, pos);
      if (end == std::string_view::npos) return xml_error("Unterminated opening tag");
      std::string_view inner = trim_xml_white_space(text.substr(pos + 1, end - pos - 1));
      const bool self_closing = !inner.empty() && inner.back() == '/';
      if (self_closing) inner = trim_xml_white_space(inner.substr(0, inner.size() - 1));
      std::size_t name_end = 0;
      while (name_end < inner.size() && !is_tag_space(inner[name_end])) ++name_end;
      if (name_end == 0) return xml_error("Empty XML tag name");
      const std::string_view name = xml_local_name(inner.substr(0, name_end));
      const std::string_view rest = inner.substr(name_end);
      Result<std::size_t> attribute_count = read_attributes(rest, nullptr, scratch);
      if (!attribute_count) return attribute_count.error();
      pos = end + 1;
      if constexpr (kBuild) {
        XmlNode node;
        node.name = XmlText(name);
        node.attributes = XmlList<XmlAttribute>(attribute_count.value());
        (void)read_attributes(rest, node.attributes.data(), scratch);
        node.children = XmlList<XmlNode>(shape.child_counts[next_ordinal++]);
        if (self_closing) {
          attach(std::move(node));
        } else {
          open_nodes.push_back(std::move(node));
          open_filled.push_back(0);
          if (open_texts.size() < open_nodes.size()) open_texts.emplace_back();
          open_names.push_back(name);
        }
      } else {
        shape.child_counts.push_back(0);
        if (!open_ordinals.empty()) ++shape.child_counts[open_ordinals.back()];
        if (!self_closing) {
          open_ordinals.push_back(shape.child_counts.size() - 1);
          open_names.push_back(name);
        }
      }
    }
  }
  if (!open_names.empty()) {
    return xml_error("Unclosed XML element <" + std::string(open_names.back()) + ">");
  }
  // A completed top-level element exists exactly when some element started: the first
  // one started at top level, and every element has been closed by now.
  if (shape.child_counts.empty()) return xml_error("Empty XML document");
  return std::nullopt;
}

}  // namespace

std::string_view xml_local_name(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view trim_xml_white_space(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t len = white_space_length_at(text, begin);
    if (len == 0) break;
    begin += len;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t len = 0;
    for (std::size_t k = 1; k <= 4 && k <= end - begin; ++k) {
      if (white_space_length_at(text, end - k) == k) {
        len = k;
        break;
      }
    }
    if (len == 0) break;
    end -= len;
  }
  return text.substr(begin, end - begin);
}

std::string decode_xml_entities(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_decoded(out, text);
  return out;
}

Result<XmlNode> parse_xml(std::string_view text) {
  if (text.size() > MAX_XML_BYTES) {
    return CoreError{CoreErrorKind::ResourceLimit, "XML exceeds 32 MiB limit"};
  }
  if (has_declaration(text)) {
    return xml_error("XXE security guard: DOCTYPE and ENTITY declarations are forbidden");
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

  // The first pass checks the whole document and counts the children of every element;
  // the second builds the tree with each children list allocated once at its final size.
  Shape shape;
  if (auto error = read_markup<false>(text, shape, nullptr)) return std::move(*error);
  std::optional<XmlNode> root;
  if (auto error = read_markup<true>(text, shape, &root)) return std::move(*error);
  return std::move(*root);
}

}  // namespace tarvoxel
