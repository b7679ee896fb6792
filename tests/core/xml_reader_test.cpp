/*
 * Exercises parse_xml, which turns a text into one XmlNode tree or a core error, and its helper
 * decode_xml_entities. render flattens a tree into a short string, so a whole tree can be compared
 * as one value. error_of turns either outcome into a single string, so the error table compares
 * plain strings. The tests cover accepted shapes, every error message, the DOCTYPE/ENTITY guard,
 * the size and depth limits, and linear work on large flat inputs. They also cover bytes that are
 * not UTF-8 and a randomized check of entity decoding against a stepwise model.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "peppol/xml_reader.hpp"
#include "unicode.hpp"

namespace tarvoxel {
namespace {

// A compact picture of a tree: name, (attributes), 'text', [children].
std::string render(const XmlNode& node) {
  // Output order is the name, then attributes in source order inside parentheses, then text in
  // single quotes, then children in brackets, rendered recursively. For example, node a with
  // attribute b=1, text x and child c renders as a(b=1)'x'[c]. Empty parts print nothing, so a
  // node with an empty name and nothing else renders as "".
  std::string out(node.name);
  if (!node.attributes.empty()) {
    out += '(';
    for (std::size_t i = 0; i < node.attributes.size(); ++i) {
      // A separator goes before every item except the first, so one item prints with no comma.
      if (i) out += ',';
      out.append(node.attributes[i].name).append("=").append(node.attributes[i].value);
    }
    out += ')';
  }
  if (!node.text.empty()) out.append("'").append(node.text).append("'");
  if (!node.children.empty()) {
    out += '[';
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      if (i) out += ',';
      out += render(node.children[i]);
    }
    out += ']';
  }
  return out;
}

// A parse that should have failed still yields a comparable string, holding the tree that was
// read, so the mismatch shows what the parser produced.
std::string error_of(std::string_view text) {
  auto parsed = parse_xml(text);
  if (parsed) return "no error, tree " + render(parsed.value());
  return core_error_message(parsed.error());
}

// An input text and the render() string its parsed tree must produce.
struct TreeCase {
  const char* xml;
  const char* tree;
};

// The table pins several behaviours. Prefixes are cut at the last colon, so a:b:c gives c and cbc:
// gives an empty name. Closing tags match on local names only. xmlns declarations stay as
// attributes named by their local part. One element's text runs join across comments, processing
// instructions and child elements. Numeric and unknown references stay as written.
TEST(XmlReader, ReadsTrees) {
  const TreeCase cases[] = {
      {"<a/>", "a"},
      {"<a />", "a"},
      {"<a></a>", "a"},
      {"\xEF\xBB\xBF<a/>", "a"},
      // Declaration, namespaces reduced to local names, declarations kept as attributes.
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<ubl:Invoice xmlns:ubl=\"urn:x\" xmlns=\"urn:d\"><cbc:ID>1</cbc:ID></ubl:Invoice>\n",
       "Invoice(ubl=urn:x,xmlns=urn:d)[ID'1']"},
      {"<a:b:c/>", "c"},
      {"<cbc:/>", ""},
      // Closing tags compare local names only.
      {"<x:a><b:ID>1</c:ID><ID>2</y:ID><q:ID>3</ID></a>", "a[ID'1',ID'2',ID'3']"},
      {"<a>x</a  >", "a'x'"},
      // Character data: entities decoded once, numeric references kept, CDATA verbatim.
      {"<a>x &amp;lt; &lt;&gt;&quot;&apos; &#65;&#x41; &nbsp; & y</a>",
       "a'x &lt; <>\"' &#65;&#x41; &nbsp; & y'"},
      {"<a><![CDATA[&amp; <b> ]]]></a>", "a'&amp; <b> ]'"},
      {"<a> one <!-- c --> two </a>", "a' one  two '"},
      {"<a>\n  <b/>\n  <c>t</c>\n</a>", "a'\n  \n  \n'[b,c't']"},
      {"<a>1<?pi x?>2<b/>3</a>", "a'123'[b]"},
      // Runs of one element join in order, whether plain, decoded or CDATA, first or later.
      {"<a>ab<!--c-->&amp;x</a>", "a'ab&x'"},
      {"<a>&lt;<!---->b</a>", "a'<b'"},
      {"<a><![CDATA[]]>&gt;</a>", "a'>'"},
      {"<a>x<![CDATA[&amp;]]>y&amp;</a>", "a'x&amp;y&'"},
      {"<a>a text past fifteen bytes<b/>and a second &quot;run&quot;</a>",
       "a'a text past fifteen bytesand a second \"run\"'[b]"},
      {"<a><b>inner &amp; long enough text</b>outer</a>", "a'outer'[b'inner & long enough text']"},
      // Attributes.
      {"<a b=\"x>y\" c='it\"s' d=\"it's\"/>", "a(b=x>y,c=it\"s,d=it's)"},
      {"<a v=\"&lt;&amp;amp;&quot;\"/>", "a(v=<&amp;\")"},
      {"<a b = \"1\"c='2'\td\n=\n\"3\"/>", "a(b=1,c=2,d=3)"},
      {"<a v='x' v='y'/>", "a(v=x,v=y)"},
      {"<a x:b='1' xmlns:cac='u'/>", "a(b=1,cac=u)"},
      {"<a ='v'/>", "a(=v)"},
      {"<a b c=\"1\"/>", "a"},           // a name without "=" ends attribute reading
      {"<a b=\"1\" c/>", "a(b=1)"},       // a name running to the end is dropped
      {"<a' b='x/>", "a'(b=x)"},          // the value's quote never closes: runs to the end
      {"<a\xC2\xA0/>", "a"},              // the tag's inner text is trimmed as Unicode
      // "<!" constructs other than comments and CDATA are start tags.
      {"<! DOCTYPE a/>", "!"},
      {"<a>< !DOCTYPE x/></a>", "a[!DOCTYPE]"},
      {"<!x></!x>", "!x"},
      // The last completed top-level element wins; outside text is dropped.
      {"<a/><b/>", "b"},
      {"lead <a>in</a> trail &bogus; <!-- c -->", "a'in'"},
  };
  for (const TreeCase& c : cases) {
    auto parsed = parse_xml(c.xml);
    // ASSERT stops at the first rejected input, since its value() would not be a tree; the message
    // carries the parser's error text.
    ASSERT_TRUE(parsed.ok()) << c.xml << " -> " << core_error_message(parsed.error());
    EXPECT_EQ(render(parsed.value()), c.tree) << c.xml;
  }
}

struct ErrorCase {
  const char* xml;
  const char* message;
};

// Messages are compared as whole strings, so their wording and the way names appear are fixed. An
// unexpected closing tag is reported with its trimmed full name, prefix included. A mismatch
// reports the opening tag's local name and the closing tag's trimmed text after its last colon,
// such as "a b".
TEST(XmlReader, ReportsEachError) {
  const ErrorCase cases[] = {
      {"", "XML error: Empty XML document"},
      {"<?xml version='1.0'?>\n<!-- only -->\n", "XML error: Empty XML document"},
      {"\xEF\xBB\xBF", "XML error: Empty XML document"},
      {"plain text", "XML error: Empty XML document"},
      {"<a><!-- open</a>", "XML error: Unterminated XML comment"},
      {"<a><!--></a>", "XML error: Unterminated XML comment"},
      {"<?xml version='1.0'", "XML error: Unterminated XML PI"},
      {"<a><?></a>", "XML error: Unterminated XML PI"},
      {"<a><![CDATA[x</a>", "XML error: Unterminated CDATA"},
      {"<a></a", "XML error: Unterminated closing tag"},
      {"</a>", "XML error: Unexpected closing tag </a>"},
      {"<a/></ x:a >", "XML error: Unexpected closing tag </x:a>"},
      {"<a></b>", "XML error: Mismatched closing tag </b> for <a>"},
      {"<x:a></y:b>", "XML error: Mismatched closing tag </b> for <a>"},
      {"<a></a b>", "XML error: Mismatched closing tag </a b> for <a>"},
      {"<a><", "XML error: Unterminated opening tag"},
      {"<a><b", "XML error: Unterminated opening tag"},
      {"<a><b c=\">", "XML error: Unterminated opening tag"},
      {"<>", "XML error: Empty XML tag name"},
      {"< / >", "XML error: Empty XML tag name"},
      {"<a b=c/>", "XML error: Invalid attribute quote for 'b'"},
      {"<a x:b=/>", "XML error: Invalid attribute quote for 'x:b'"},
      {"<a x:b = >", "XML error: Invalid attribute quote for 'x:b'"},
      {"<a><b>", "XML error: Unclosed XML element <b>"},
      {"<a><b></b>", "XML error: Unclosed XML element <a>"},
      // The first problem met in the text is the one reported.
      {"<a></b><!--", "XML error: Mismatched closing tag </b> for <a>"},
  };
  // One EXPECT per row, so every wrong message in the table is listed in one run.
  for (const ErrorCase& c : cases) EXPECT_EQ(error_of(c.xml), c.message) << c.xml;
}

// The guard scans the raw text, not parsed markup, and ignores letter case. A declaration inside a
// comment, CDATA, an attribute value, trailing text or an unterminated comment is refused. The
// escaped form in the final check is accepted because it never contains the "<!" sequence.
TEST(XmlReader, DeclarationGuardCoversTheWholeText) {
  const char* guarded[] = {
      "<!DOCTYPE a><a/>",
      "<!doctype a [<!entity x 'y'>]><a/>",
      "<a><!-- <!Entity x --></a>",
      "<a><![CDATA[<!ENTITY]]></a>",
      "<a v=\"<!dOcTyPe\"/>",
      "<a/>trailing <!DOCTYPE",
      "<!-- unterminated <!DOCTYPE",  // refused before any markup is read
  };
  for (const char* xml : guarded) {
    auto parsed = parse_xml(xml);
    ASSERT_FALSE(parsed.ok()) << xml;
    // The kind is Xml here, unlike the ResourceLimit kind expected by the size and depth tests.
    EXPECT_EQ(parsed.error().kind, CoreErrorKind::Xml);
    EXPECT_EQ(parsed.error().detail,
              "XXE security guard: DOCTYPE and ENTITY declarations are forbidden")
        << xml;
  }
  EXPECT_TRUE(parse_xml("<a>&lt;!DOCTYPE</a>").ok());
}

// "<a>" is 3 bytes and "</a>" is 4, so MAX_XML_BYTES - 7 filler bytes make the text exactly the
// limit, and a text of that length is accepted.
TEST(XmlReader, SizeLimitComesFirst) {
  std::string text = "<a>";
  text.append(MAX_XML_BYTES - 7, 'x');
  text += "</a>";
  ASSERT_EQ(text.size(), MAX_XML_BYTES);
  auto parsed = parse_xml(text);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  EXPECT_EQ(parsed.value().text.size(), MAX_XML_BYTES - 7);

  // Prepending a DOCTYPE and cutting to one byte past the limit makes the text break both rules.
  // Getting ResourceLimit back shows the size check runs before the declaration guard. The
  // expected message names a 32 MiB limit.
  text.insert(0, "<!DOCTYPE a>");
  text.resize(MAX_XML_BYTES + 1);
  auto refused = parse_xml(text);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, CoreErrorKind::ResourceLimit);
  EXPECT_EQ(core_error_message(refused.error()),
            "Resource limit exceeded: XML exceeds 32 MiB limit");
}

// Wraps innermost in depth nested e elements; nested(2, "x") is "<e><e>x</e></e>".
std::string nested(std::size_t depth, std::string_view innermost) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "<e>";
  text += innermost;
  for (std::size_t i = 0; i < depth; ++i) text += "</e>";
  return text;
}

// These cases mark where the limit falls. 257 levels of e holding text, and 256 levels of e around
// an empty s (257 open at once), are accepted. 258 levels of e, or 257 levels around s, put 258
// elements open and are refused.
TEST(XmlReader, DepthLimit) {
  auto deepest = parse_xml(nested(257, "x"));
  ASSERT_TRUE(deepest.ok()) << core_error_message(deepest.error());
  std::size_t levels = 1;
  const XmlNode* node = &deepest.value();
  while (!node->children.empty()) node = &node->children.front(), ++levels;
  EXPECT_EQ(levels, 257u);
  EXPECT_EQ(node->text, "x");

  EXPECT_TRUE(parse_xml(nested(256, "<s/>")).ok());
  for (const std::string& text : {nested(258, ""), nested(257, "<s/>")}) {
    auto refused = parse_xml(text);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, CoreErrorKind::ResourceLimit);
    EXPECT_EQ(refused.error().detail, "XML nesting depth exceeds 256");
  }
  // Depth counts open elements only: long chains of closed siblings are fine.
  std::string wide = "<r>";
  // 300 subtrees, each 200 deep and closed before the next opens, so at most 201 elements are ever
  // open while 60,000 e elements are read.
  for (int i = 0; i < 300; ++i) wide += nested(200, "");
  wide += "</r>";
  auto parsed = parse_xml(wide);
  ASSERT_TRUE(parsed.ok()) << core_error_message(parsed.error());
  EXPECT_EQ(parsed.value().children.size(), 300u);
}

// count is 262,144. The four inputs are many siblings, many attributes on one tag, many text runs
// split by comments, and many top-level elements where each new one replaces the last. In each,
// the work per item must not grow with what came before.
TEST(XmlReader, LargeFlatDocumentsReadInLinearTime) {
  // Quadratic work on any of these would not finish within the test timeout.
  const std::size_t count = 1 << 18;
  std::string siblings = "<r>";
  for (std::size_t i = 0; i < count; ++i) siblings += "<a/>";
  siblings += "</r>";
  auto flat = parse_xml(siblings);
  ASSERT_TRUE(flat.ok());
  EXPECT_EQ(flat.value().children.size(), count);

  std::string attributes = "<r";
  // Each value decodes from "&amp;" to "&", so all 262,144 attribute values also go through entity
  // decoding.
  for (std::size_t i = 0; i < count; ++i) attributes += " a='&amp;'";
  attributes += "/>";
  auto many = parse_xml(attributes);
  ASSERT_TRUE(many.ok());
  EXPECT_EQ(many.value().attributes.size(), count);
  EXPECT_EQ(many.value().attributes.back().value, "&");

  std::string text = "<r>";
  // Each unit adds "ab" and a decoded "<", then an empty comment that ends the run. The text
  // therefore grows by 3 bytes per unit, 3 * count in all.
  for (std::size_t i = 0; i < count; ++i) text += "ab&lt;<!---->";
  text += "</r>";
  auto joined = parse_xml(text);
  ASSERT_TRUE(joined.ok());
  EXPECT_EQ(joined.value().text.size(), 3 * count);

  std::string top_level;
  for (std::size_t i = 0; i < count; ++i) top_level += "<a/>";
  top_level += "<b/>";
  // Of the count + 1 top-level elements, only the last one, b, is returned.
  auto last = parse_xml(top_level);
  ASSERT_TRUE(last.ok());
  EXPECT_EQ(last.value().name, "b");
}

// Malformed bytes are kept as they are, in tag names and in error messages. trim_white_space
// removes only complete white-space characters at either end. It leaves cut-off sequences,
// overlong forms and stray continuation bytes in place and never reads past the end.
TEST(XmlReader, BytesThatAreNotUtf8NeverBreakReading) {
  // The dispatcher only passes valid UTF-8, but the reader must not over-read anyway.
  EXPECT_EQ(error_of("<a\xF0/>"), "no error, tree a\xF0");
  EXPECT_EQ(error_of("<a>\xE3\x80</a \xE2>"), "XML error: Mismatched closing tag </a \xE2> for <a>");
  EXPECT_EQ(error_of("</\xC2>"), "XML error: Unexpected closing tag </\xC2>");
  EXPECT_EQ(trim_white_space("\xC2\xA0x\xE3\x80\x80"), "x");
  EXPECT_EQ(trim_white_space("\xE3\x80"), "\xE3\x80");
  EXPECT_EQ(trim_white_space("\x80\x80 "), "\x80\x80");
  EXPECT_EQ(trim_white_space(" \xC0\xA0"), "\xC0\xA0");  // overlong space is no space
  // Every leading and trailing character here counts as white space, the multi-byte one at the end
  // included, so nothing is left.
  EXPECT_EQ(trim_white_space("\t\v\f\r\n \xE2\x80\xA8"), "");
}

// The five references replaced one kind after the other over the whole text.
std::string decode_in_steps(std::string text) {
  // The replacements contain no character used by any pattern, so no step can create a match for a
  // later step. "&amp;" goes last, so the "&" it produces is never read again. The result equals
  // one left-to-right pass that decodes each reference once: "&amp;lt;" becomes "&lt;", not "<".
  const std::pair<std::string, std::string> steps[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : steps) {
    std::string out;
    std::size_t i = 0;
    // Copies the text between matches plus each replacement, then resumes after the match; the
    // tail after the last match is appended below.
    for (std::size_t at; (at = text.find(from, i)) != std::string::npos; i = at + from.size()) {
      out += text.substr(i, at - i) + to;
    }
    text = out + text.substr(i);
  }
  return text;
}

// The fixed cases show that only lowercase named references ending in ";" are decoded. "&LT;",
// "&lt" without ";" and numeric references stay as written, and a lone "&" is copied.
TEST(XmlReader, DecodesTheFivePredefinedEntities) {
  EXPECT_EQ(decode_xml_entities(""), "");
  EXPECT_EQ(decode_xml_entities("&amp;lt;"), "&lt;");
  EXPECT_EQ(decode_xml_entities("&amp;amp;"), "&amp;");
  EXPECT_EQ(decode_xml_entities("&&lt;;&LT;&lt&#38;&#x26;"), "&<;&LT;&lt&#38;&#x26;");

  // A fixed seed makes the same 5000 texts each run. Each text has up to 11 fragments chosen to
  // form, split and nest references, and decode_xml_entities must match the stepwise model on
  // every one.
  std::mt19937 random(20261209);
  const char* pieces[] = {"&", "amp;", "lt;", "gt;", "quot;", "apos;", "a", ";", "l"};
  for (int round = 0; round < 5000; ++round) {
    std::string text;
    const auto length = random() % 12;
    for (unsigned i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    ASSERT_EQ(decode_xml_entities(text), decode_in_steps(text)) << text;
  }
}

}  // namespace
}  // namespace tarvoxel
