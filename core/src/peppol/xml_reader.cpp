#include "peppol/xml_reader.hpp"

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "unicode.hpp"

namespace tarvoxel {

namespace {

// Inside tags only these five count as white space.
bool is_tag_space(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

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
  // Looks for the rare "!" rather than the "<" that starts every tag.
  const char* const data = text.data();
  const std::size_t n = text.size();
  std::size_t from = 1;
  while (from < n) {
    const void* hit = std::memchr(data + from, '!', n - from);
    if (hit == nullptr) return false;
    const auto bang = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    if (data[bang - 1] == '<' &&
        (starts_with_upper(text, bang + 1, "DOCTYPE") || starts_with_upper(text, bang + 1, "ENTITY"))) {
      return true;
    }
    from = bang + 1;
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

constexpr std::size_t kBadQuote = SIZE_MAX;

// Index of the first c at or after from, npos when none. Tag names are short, so a few
// bytes are looked at in place before paying for a library call.
std::size_t find_byte(std::string_view text, std::size_t from, char c) {
  const std::size_t n = text.size();
  const std::size_t near = n - from < 16 ? n : from + 16;
  for (std::size_t i = from; i < near; ++i) {
    if (text[i] == c) return i;
  }
  if (near == n) return std::string_view::npos;
  const void* hit = std::memchr(text.data() + near, c, n - near);
  return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
             : std::string_view::npos;
}

bool has_ampersand(std::string_view text) {
  return !text.empty() && std::memchr(text.data(), '&', text.size()) != nullptr;
}

// Reads the attributes that follow the tag name, constructing them in out[0..count) in
// arena when out is given; returns their number. Malformed trailing material ends the
// list quietly; only an "=" without a quoted value is an error: then kBadQuote, with the
// attribute's name in bad_name.
std::size_t read_attributes(std::string_view rest, XmlAttribute* out, XmlArena* arena,
                            std::string& scratch, std::string_view& bad_name) {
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
      bad_name = name;
      return kBadQuote;
    }
    const char quote = rest[i++];
    std::size_t end = find_byte(rest, i, quote);
    if (end == std::string_view::npos) end = n;
    if (out) {
      std::string_view value = rest.substr(i, end - i);
      if (has_ampersand(value)) {
        scratch.clear();
        append_decoded(scratch, value);
        value = scratch;
      }
      ::new (static_cast<void*>(out + count))
          XmlAttribute{XmlText::in_arena(*arena, xml_local_name(name)),
                       XmlText::in_arena(*arena, value)};
    }
    ++count;
    i = end < n ? end + 1 : n;
  }
}

// Index of the ">" that ends the start tag opened at text[lt], skipping quoted
// stretches; npos when the text ends first.
std::size_t find_tag_end(std::string_view text, std::size_t lt) {
  const std::size_t n = text.size();
  for (std::size_t i = lt + 1; i < n; ++i) {
    const char c = text[i];
    if (c == '>') return i;
    if (c == '"' || c == '\'') {
      i = find_byte(text, i + 1, c);
      if (i == std::string_view::npos) return i;
    }
  }
  return std::string_view::npos;
}

// Above this a text buffer is given back once its element is finished.
constexpr std::size_t kKeptTextCapacity = std::size_t{1} << 20;

// A finished element waiting for its parent to close, which is when the parent's list
// of children can be made at its final size. Its parts are in the arena already, or,
// for the name and an unbuffered text, still in the document; the element itself is
// constructed only in the list, so that no part of it is ever moved.
struct FinishedElement {
  std::string_view name;
  std::string_view text;
  bool text_in_arena;
  XmlAttribute* attributes;
  XmlNode* children;
};

// An element whose closing tag is still to come.
struct OpenElement {
  std::string_view name;
  XmlAttribute* attributes;
  std::size_t first_child;  // index of its first finished child in the finished stack
  std::string_view text;    // the text while it is one undecoded run
  bool buffered;            // the text is gathered in the buffer of its depth instead
};

// Holds the reader's own reference to the arena.
struct ArenaReference {
  XmlArena* arena = XmlArena::create();
  ArenaReference() = default;
  ArenaReference(const ArenaReference&) = delete;
  ArenaReference& operator=(const ArenaReference&) = delete;
  ~ArenaReference() { arena->release(); }
};

// Copies bytes whose buffer is about to be reused into the arena.
std::string_view keep_in_arena(XmlArena& arena, std::string_view bytes) {
  if (bytes.empty()) return {};
  char* kept = static_cast<char*>(arena.allocate(bytes.size(), 1));
  std::memcpy(kept, bytes.data(), bytes.size());
  return {kept, bytes.size()};
}

void construct_element(XmlArena& arena, XmlNode* slot, const FinishedElement& element) {
  ::new (static_cast<void*>(slot))
      XmlNode{XmlText::in_arena(arena, element.name),
              XmlList<XmlAttribute>::borrow(element.attributes),
              XmlList<XmlNode>::borrow(element.children),
              element.text_in_arena ? XmlText::from_arena(element.text)
                                    : XmlText::in_arena(arena, element.text)};
}

// Reads the document in one pass, building the tree in arena, and moves the root out
// into root. On an error the partial tree is simply left to the arena: it holds nothing
// but arena storage.
std::optional<CoreError> read_markup(std::string_view text, XmlArena& arena, XmlNode& root) {
  const std::size_t n = text.size();
  std::vector<OpenElement> open;  // innermost last; at most MAX_XML_DEPTH + 1
  open.reserve(MAX_XML_DEPTH + 1);
  std::vector<FinishedElement> finished;  // children of the open elements, in order
  // One text buffer per depth, reused across elements of that depth.
  std::vector<std::string> depth_texts;
  std::string scratch;
  std::optional<FinishedElement> last_top_level;

  auto append_text = [&](std::string_view run, bool decode) {
    if (open.empty()) return;
    OpenElement& element = open.back();
    std::string& gathered = depth_texts[open.size() - 1];
    if (!element.buffered) {
      if (element.text.empty() && !(decode && has_ampersand(run))) {
        element.text = run;
        return;
      }
      gathered.assign(element.text);
      element.buffered = true;
    }
    if (decode) {
      append_decoded(gathered, run);
    } else {
      gathered.append(run);
    }
  };
  auto finish = [&](const FinishedElement& element) {
    if (open.empty()) {
      last_top_level = element;
    } else {
      finished.push_back(element);
    }
  };

  std::size_t pos = 0;
  while (pos < n) {
    if (text[pos] != '<') {
      std::size_t end = find_byte(text, pos, '<');
      if (end == std::string_view::npos) end = n;
      append_text(text.substr(pos, end - pos), true);
      pos = end;
      continue;
    }
    const char after = pos + 1 < n ? text[pos + 1] : '\0';
    const std::string_view here = text.substr(pos);
    if (after == '!' && here.starts_with("<!--")) {
      const std::size_t end = text.find("-->", pos + 4);
      if (end == std::string_view::npos) return xml_error("Unterminated XML comment");
      pos = end + 3;
    } else if (after == '?') {
      const std::size_t end = text.find("?>", pos + 2);
      if (end == std::string_view::npos) return xml_error("Unterminated XML PI");
      pos = end + 2;
    } else if (after == '!' && here.starts_with("<![CDATA[")) {
      const std::size_t end = text.find("]]>", pos + 9);
      if (end == std::string_view::npos) return xml_error("Unterminated CDATA");
      append_text(text.substr(pos + 9, end - pos - 9), false);
      pos = end + 3;
    } else if (after == '/') {
      const std::size_t end = find_byte(text, pos + 2, '>');
      if (end == std::string_view::npos) return xml_error("Unterminated closing tag");
      const std::string_view closing = trim_white_space(text.substr(pos + 2, end - pos - 2));
      if (open.empty()) {
        return xml_error("Unexpected closing tag </" + std::string(closing) + ">");
      }
      const OpenElement element = open.back();
      open.pop_back();
      const std::string_view local = xml_local_name(closing);
      if (element.name != local) {
        return xml_error("Mismatched closing tag </" + std::string(local) + "> for <" +
                         std::string(element.name) + ">");
      }
      const std::size_t child_count = finished.size() - element.first_child;
      XmlNode* children = XmlList<XmlNode>::allocate_in(arena, child_count);
      for (std::size_t i = 0; i < child_count; ++i) {
        construct_element(arena, children + i, finished[element.first_child + i]);
      }
      finished.resize(element.first_child);
      if (element.buffered) {
        std::string& gathered = depth_texts[open.size()];
        finish(FinishedElement{element.name, keep_in_arena(arena, gathered), true,
                               element.attributes, children});
        gathered.clear();
        // A buffer that once held a huge text should not stay that large.
        if (gathered.capacity() > kKeptTextCapacity) std::string().swap(gathered);
      } else {
        finish(FinishedElement{element.name, element.text, false, element.attributes, children});
      }
      pos = end + 1;
    } else {
      if (open.size() > MAX_XML_DEPTH) {
        return CoreError{CoreErrorKind::ResourceLimit, "XML nesting depth exceeds 256"};
      }
      if (pos + 1 >= n) return xml_error("Unterminated opening tag");
      const std::size_t end = find_tag_end(text, pos);
      if (end == std::string_view::npos) return xml_error("Unterminated opening tag");
      std::string_view inner = trim_white_space(text.substr(pos + 1, end - pos - 1));
      const bool self_closing = !inner.empty() && inner.back() == '/';
      if (self_closing) inner = trim_white_space(inner.substr(0, inner.size() - 1));
      std::size_t name_end = 0;
      while (name_end < inner.size() && !is_tag_space(inner[name_end])) ++name_end;
      if (name_end == 0) return xml_error("Empty XML tag name");
      const std::string_view name = xml_local_name(inner.substr(0, name_end));
      const std::string_view rest = inner.substr(name_end);
      std::string_view bad_name;
      const std::size_t attribute_count = read_attributes(rest, nullptr, nullptr, scratch, bad_name);
      if (attribute_count == kBadQuote) {
        return xml_error("Invalid attribute quote for '" + std::string(bad_name) + "'");
      }
      XmlAttribute* attributes = XmlList<XmlAttribute>::allocate_in(arena, attribute_count);
      if (attributes) (void)read_attributes(rest, attributes, &arena, scratch, bad_name);
      pos = end + 1;
      if (self_closing) {
        finish(FinishedElement{name, {}, false, attributes, nullptr});
      } else {
        open.push_back(OpenElement{name, attributes, finished.size(), {}, false});
        if (depth_texts.size() < open.size()) depth_texts.emplace_back();
      }
    }
  }
  if (!open.empty()) {
    return xml_error("Unclosed XML element <" + std::string(open.back().name) + ">");
  }
  // A completed top-level element exists exactly when some element started: the first
  // one started at top level, and every element has been closed by now.
  if (!last_top_level) return xml_error("Empty XML document");
  // The last completed top-level element wins. Built in the arena like the others, it
  // takes its own references to the arena as it is moved out.
  XmlNode* slot = XmlList<XmlNode>::allocate_in(arena, 1);
  construct_element(arena, slot, *last_top_level);
  root = std::move(*slot);
  return std::nullopt;
}

}  // namespace

std::string_view xml_local_name(std::string_view name) {
  // Names are short: a plain backward scan beats the library's search here.
  for (std::size_t i = name.size(); i > 0; --i) {
    if (name[i - 1] == ':') return name.substr(i);
  }
  return name;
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

  ArenaReference reference;
  XmlNode root;
  if (auto error = read_markup(text, *reference.arena, root)) return std::move(*error);
  return root;
}

}  // namespace tarvoxel
