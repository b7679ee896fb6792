/*
 * Generates repeatable synthetic benchmark inputs: an EDIFACT interchange of INVOIC messages and a
 * UBL Invoice XML document, each grown as close to a byte limit as whole messages or lines allow,
 * and for EDIFACT also a segment limit. One splitmix64 Rng seeded by the caller drives every
 * random choice, so a seed always yields the same bytes. make_interchange writes the UNA/UNB
 * envelope, then asks EdifactWriter for one message at a time into a scratch string and keeps it
 * only if it and the closing UNZ still fit. make_ubl_invoice does the same with ubl_line,
 * reserving room for the totals block, which it renders from the kept lines' per-rate net amounts
 * and places before them. Money is held in integer cents, with tax rounded half-up once per rate.
 */
#include "inputs.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace tarvoxel_bench {
namespace {

// splitmix64: tiny, fast and identical on every platform, so a seed names one input.
class Rng {
 public:
  // The whole generator state is one 64-bit word, so equal seeds give equal sequences.
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // The state only ever advances by the fixed increment; the two xor-shift-multiply rounds mix a
  // copy of it into the output.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in [lo, hi].
  std::uint64_t range(std::uint64_t lo, std::uint64_t hi) { return lo + next() % (hi - lo + 1); }
  // True with probability per_mille / 1000.
  bool chance(unsigned per_mille) { return next() % 1000 < per_mille; }
  // Like range and chance, each pick consumes exactly one next(), so reordering any draws in the
  // writers changes every input that follows.
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(next() % N)];
  }

 private:
  std::uint64_t state_;
};

// The word lists are written in UTF-8; the EDIFACT side stores them as ISO 8859-1.
std::string to_latin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // Only two-byte sequences led by 0xC2 or 0xC3, the ones that encode U+0080 to U+00FF, are
    // folded: 0xC2 xx becomes xx and 0xC3 xx becomes xx + 0x40, so ö (C3 B6) becomes F6. Every
    // other byte, including a lead byte that ends the input, is copied unchanged.
    if ((b == 0xC2 || b == 0xC3) && i + 1 < utf8.size()) {
      const auto c = static_cast<unsigned char>(utf8[i + 1]);
      out.push_back(static_cast<char>(b == 0xC2 ? c : c + 0x40));
      ++i;
    } else {
      out.push_back(static_cast<char>(b));
    }
  }
  return out;
}

// Source words for EdifactWriter; each non-ASCII letter in these lists lies in the range to_latin1
// folds.
constexpr std::array<std::string_view, 16> kGiven = {
    "Anna", "Jörg", "Jürgen", "Sören", "Björn", "Käthe", "Lukas", "Marie",
    "Paul", "Sophie", "Felix", "Lena", "Jonas", "Hanna", "Gisela", "Dörte"};
constexpr std::array<std::string_view, 20> kFamily = {
    "Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker",
    "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf",
    "Schröder", "Neumann", "Krüger", "Weiß"};
constexpr std::array<std::string_view, 8> kLegalForms = {
    "GmbH", "GmbH & Co. KG", "AG", "KG", "e.K.", "OHG", "SE", "UG (haftungsbeschränkt)"};
constexpr std::array<std::string_view, 12> kTrades = {
    "Elektrotechnik", "Großhandel", "Lebensmittel", "Stadtwerke", "Energieversorgung",
    "Maschinenbau", "Logistik", "Bürobedarf", "Baustoffe", "Getränkevertrieb",
    "Netzgesellschaft", "Messstellenbetrieb"};
constexpr std::array<std::string_view, 12> kStreets = {
    "Hauptstraße", "Bahnhofstraße", "Gartenweg", "Schillerstraße", "Goethestraße",
    "Industriestraße", "Am Marktplatz", "Lindenallee", "Mühlenweg", "Kirchgasse",
    "Rheinuferstraße", "Gewerbepark Süd"};
// Name and postcode are kept together; EdifactWriter fills cities_ in this array's order, so one
// index picks both the converted name and its postcode.
struct City {
  std::string_view name;
  std::string_view postcode;
};
constexpr std::array<City, 12> kCities = {{{"Berlin", "10115"},
                                           {"Hamburg", "20095"},
                                           {"München", "80331"},
                                           {"Köln", "50667"},
                                           {"Frankfurt am Main", "60311"},
                                           {"Düsseldorf", "40213"},
                                           {"Nürnberg", "90402"},
                                           {"Lübeck", "23552"},
                                           {"Würzburg", "97070"},
                                           {"Osnabrück", "49074"},
                                           {"Göttingen", "37073"},
                                           {"Fürth", "90762"}}};
// Used only in dense NAD segments and drawn independently of the city.
constexpr std::array<std::string_view, 8> kRegions = {"BE", "HH", "BY", "NW",
                                                      "HE", "SH", "NI", "SL"};
constexpr std::array<std::string_view, 48> kWords = {
    "Lieferung", "gemäß", "Rahmenvertrag", "Zahlung", "innerhalb", "Tagen", "netto",
    "ohne", "Abzug", "Skonto", "bei", "Eingang", "Rechnung", "bitte", "unter", "Angabe",
    "der", "Rechnungsnummer", "überweisen", "Es", "gelten", "unsere", "Bedingungen",
    "Gerichtsstand", "Eigentumsvorbehalt", "bis", "zur", "vollständigen", "Bezahlung",
    "Ware", "Leistungszeitraum", "Lieferdatum", "Umsatzsteuer", "gesondert",
    "ausgewiesen", "Reklamationen", "schriftlich", "Palette", "Karton", "Abrechnung",
    "Zählpunkt", "Messlokation", "Marktlokation", "Arbeitspreis", "Grundpreis",
    "Netzentgelt", "Verbrauch", "Wärme"};
constexpr std::array<std::string_view, 12> kProducts = {
    "Kabelbinder", "Schraube M8x40 verzinkt", "Sicherungsautomat B16", "Kopierpapier A4",
    "Mineralwasser 0,7l", "Zählerschrank", "Druckerpatrone", "Isolierband",
    "Leuchtstoffröhre 58W", "Schutzhandschuhe Gr. 9", "Wartungspauschale",
    "Grundpreis Messung"};
constexpr std::array<std::string_view, 7> kUnits = {"PCE", "KGM", "MTR", "LTR",
                                                    "KWH", "HUR", "SET"};
// Dense messages write one FTX segment per header qualifier, and one per line qualifier for each
// line.
constexpr std::array<std::string_view, 7> kHeaderTextQualifiers = {"AAB", "AAI", "REG", "SUR",
                                                                   "TXD", "PMD", "ZZZ"};
constexpr std::array<std::string_view, 3> kLineTextQualifiers = {"AAA", "PRD", "ACB"};
// Each entry contains a character edi_escape releases, and none is longer than 8 characters, which
// text relies on when it cuts to max_length - 8 before appending one.
constexpr std::array<std::string_view, 4> kWithServiceCharacters = {" O'Neill", " +1", " 10:30",
                                                                    " A+B"};
// Whole percentages; tax_of divides by 100.
constexpr std::array<unsigned, 2> kRates = {19, 7};
constexpr std::array<unsigned, 4> kPaymentDays = {10, 14, 30, 60};

// Pads with leading zeros up to width but never truncates: decimal(7, 9) gives "000000007",
// decimal(1234, 2) gives "1234".
std::string decimal(std::uint64_t value, std::size_t width = 0) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Splits cents into units and a two-digit fraction: 12345 gives "123.45", 5 gives "0.05".
std::string money(std::uint64_t cents) {
  return std::to_string(cents / 100) + "." + decimal(cents % 100, 2);
}

// Half-up rounding of amount * rate / 100, in cents.
std::uint64_t tax_of(std::uint64_t net_cents, unsigned rate) {
  // Adding 50 before the integer division rounds a half cent up: 12345 cents at 7 gives 86415,
  // plus 50 is 86465, divided by 100 is 864 cents.
  return (net_cents * rate + 50) / 100;
}

// Twelve random digits, the first two forced to 4 and 0 and the third kept within 0 to 4, followed
// by a check digit; digits are weighted 1, 3, 1, 3 from the left. For 402000000001 the weighted
// sum is 4 + 2 + 1×3 = 9, so the check digit is 1.
std::string gln(Rng& rng) {
  std::array<unsigned, 12> d{};
  for (auto& x : d) x = static_cast<unsigned>(rng.range(0, 9));
  d[0] = 4;
  d[1] = 0;
  d[2] = static_cast<unsigned>(rng.range(0, 4));
  unsigned sum = 0;
  std::string out;
  for (std::size_t i = 0; i < d.size(); ++i) {
    sum += d[i] * (i % 2 ? 3 : 1);
    out.push_back(static_cast<char>('0' + d[i]));
  }
  // The outer % 10 turns a sum that is already a multiple of ten into check digit 0 rather than
  // 10.
  out.push_back(static_cast<char>('0' + (10 - sum % 10) % 10));
  return out;
}

// Releases the service characters of the default UNA.
std::string edi_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (char c : text) {
    if (c == '?' || c == '+' || c == ':' || c == '\'') out.push_back('?');
    out.push_back(c);
  }
  return out;
}

// Holds the caller's Rng by reference, so the Rng must outlive the writer and every draw here
// advances the same sequence the envelope uses.
class EdifactWriter {
 public:
  // The word lists are converted to Latin-1 once here, so message never converts per segment; the
  // dense flag switches between long, text-heavy segments and the shorter everyday layout.
  EdifactWriter(Rng& rng, Profile profile) : rng_(rng), dense_(profile == Profile::Dense) {
    auto convert = [](auto& dst, const auto& src) {
      for (auto s : src) dst.push_back(to_latin1(s));
    };
    convert(given_, kGiven);
    convert(family_, kFamily);
    convert(forms_, kLegalForms);
    convert(trades_, kTrades);
    convert(streets_, kStreets);
    convert(words_, kWords);
    convert(products_, kProducts);
    for (const auto& c : kCities) cities_.push_back(to_latin1(c.name));
  }

  // Appends one INVOIC to out and returns its segment count.
  std::size_t message(std::string& out, std::size_t number) {
    // seg writes through out_, which message resets on each call; count_ restarts so the UNT count
    // and the return value cover only this message.
    out_ = &out;
    count_ = 0;
    const std::string ref = "M" + decimal(number, 9);
    const std::string date = "20240115";
    seg("UNH+" + ref + "+INVOIC:D:96A:UN:EAN008");
    seg("BGM+380+RE2024" + decimal(number, 10) + "+9");
    seg("DTM+137:" + date + ":102");
    // Dense headers carry seven long FTX segments; typical ones instead get a second date and,
    // half the time, one shorter FTX.
    if (dense_) {
      for (auto q : kHeaderTextQualifiers) ftx(q);
    } else {
      seg("DTM+35:" + date + ":102");
      if (rng_.chance(500)) seg("FTX+AAB+++" + edi_escape(text(70, 60)));
    }
    seg("RFF+ON:PO" + decimal(rng_.range(100000, 999999)));
    if (!dense_) seg("DTM+171:" + date + ":102");
    nad("SU");
    seg("RFF+VA:DE" + decimal(rng_.range(100000000, 999999999)));
    nad("BY");
    if (!dense_) seg("RFF+VA:DE" + decimal(rng_.range(100000000, 999999999)));
    nad("DP");
    seg("CUX+2:EUR:4");
    seg("PAT+1++5:3:D:" + std::to_string(rng_.pick(kPaymentDays)));

    // Dense messages always have one line; typical ones have two lines about a third of the time
    // (333 per mille).
    const std::size_t line_count = dense_ ? 1 : (rng_.chance(333) ? 2 : 1);
    std::map<unsigned, std::uint64_t> net_by_rate;
    std::uint64_t net = 0;
    for (std::size_t line = 1; line <= line_count; ++line) {
      const std::uint64_t quantity = rng_.range(1, 500);
      const std::uint64_t price = rng_.range(10, 99999);
      // Price is in cents, so amount is too: at most 99999 × 500 = 49,999,500 cents per line.
      const std::uint64_t amount = price * quantity;
      const unsigned rate = rng_.pick(kRates);
      net_by_rate[rate] += amount;
      net += amount;
      seg("LIN+" + std::to_string(line) + "++" + gln(rng_) + ":SRV");
      const std::string& product = products_[rng_.next() % products_.size()];
      if (dense_) {
        const std::string d1 = (product + " " + word() + " " + word()).substr(0, 35);
        // The first description is cut to 35 characters before escaping; the second is free text
        // of at most 35.
        seg("IMD+F++:::" + edi_escape(d1) + ":" + edi_escape(text(35, 95)));
      } else {
        seg("PIA+1+ART" + decimal(rng_.range(10000, 99999)) + ":SA");
        seg("IMD+F++:::" + edi_escape(product));
      }
      seg("QTY+47:" + std::to_string(quantity) + ":" + std::string(rng_.pick(kUnits)));
      if (dense_) {
        for (auto q : kLineTextQualifiers) ftx(q);
      }
      seg("MOA+203:" + money(amount));
      seg("PRI+AAA:" + money(price) + ":CA");
      seg("TAX+7+VAT+++:::" + std::to_string(rate) + "+S");
    }
    std::uint64_t tax = 0;
    // Tax is rounded once per rate on the summed base: two 19% lines of 1003 cents give (2006 × 19
    // + 50) / 100 = 381, where rounding each line would give 191 + 191 = 382.
    for (const auto& [rate, base] : net_by_rate) tax += tax_of(base, rate);
    seg("UNS+S");
    if (!dense_) seg("CNT+2:" + std::to_string(line_count));
    seg("MOA+79:" + money(net));
    if (!dense_) seg("MOA+125:" + money(net));
    seg("MOA+77:" + money(net + tax));
    for (const auto& [rate, base] : net_by_rate) {
      seg("TAX+7+VAT+++:::" + std::to_string(rate) + "+S");
      seg("MOA+124:" + money(tax_of(base, rate)));
    }
    // count_ + 1 is read before seg increments count_, so the UNT number includes UNT itself, and
    // after seg the returned count_ equals that same number.
    seg("UNT+" + std::to_string(count_ + 1) + "+" + ref);
    return count_;
  }

 private:
  // Each segment ends with the terminator followed by a newline.
  void seg(const std::string& body) {
    out_->append(body);
    out_->append("'\n");
    ++count_;
  }

  const std::string& word() { return words_[rng_.next() % words_.size()]; }
  template <class List>
  const std::string& any(const List& list) {
    return list[rng_.next() % list.size()];
  }

  // Free text of about fill_percent of max_length characters, never longer.
  std::string text(std::size_t max_length, std::size_t fill_percent) {
    const std::size_t jitter = rng_.range(0, std::max<std::size_t>(1, max_length / 20));
    const std::size_t wanted = max_length * fill_percent / 100;
    // The subtraction is guarded against going below zero, and the target never drops under 8
    // characters.
    const std::size_t target = std::max<std::size_t>(8, wanted > jitter ? wanted - jitter : 0);
    std::string s;
    for (;;) {
      // Numbers appear 8% of the time (80 per mille), words otherwise.
      std::string w = rng_.chance(80) ? std::to_string(rng_.range(1, 9999)) : word();
      const std::size_t grown = s.size() + w.size() + (s.empty() ? 0 : 1);
      if (grown > target) break;
      if (!s.empty()) s.push_back(' ');
      s += w;
    }
    // Reached when even the first word exceeds target.
    if (s.empty()) s = "Hinweis";
    // Top-up needs room for a space and at least one digit.
    if (fill_percent > 90 && target >= s.size() + 2) {
      // Near-full lines are topped up with a reference number.
      s.push_back(' ');
      while (s.size() < target) s.push_back(static_cast<char>('0' + rng_.range(0, 9)));
    }
    // One time in a hundred the tail is replaced by a service-character snippet.
    if (rng_.chance(10)) {
      // Now and then a service character that must be released.
      s = s.substr(0, max_length - 8) + std::string(rng_.pick(kWithServiceCharacters));
    }
    // Final guard so the result never exceeds max_length, whatever the branches above produced.
    if (s.size() > max_length) s.resize(max_length);
    return s;
  }

  std::string company() {
    // Equal odds of "Family Trade Form" and "Family & Family Form", cut to 35 characters before
    // any escaping.
    std::string s = rng_.chance(500) ? any(family_) + " " + any(trades_) + " " + any(forms_)
                                     : any(family_) + " & " + any(family_) + " " + any(forms_);
    return s.substr(0, 35);
  }

  // Five components, each escaped on its own so the ':' joining them stays a separator; the
  // segment ends with "+DE".
  void ftx(std::string_view qualifier) {
    std::string s = "FTX+" + std::string(qualifier) + "+++";
    for (int i = 0; i < 5; ++i) {
      if (i) s.push_back(':');
      s += edi_escape(text(70, 97));
    }
    seg(s + "+DE");
  }

  void nad(std::string_view qualifier) {
    // The same index selects the Latin-1 city name here and the postcode below.
    const std::size_t city = rng_.next() % cities_.size();
    const std::string street = any(streets_) + " " + std::to_string(rng_.range(1, 250));
    std::string s = "NAD+" + std::string(qualifier) + "+" + gln(rng_) + "::9++";
    // Dense addresses fill three name components, two street lines, city and a region code, each
    // cut to 35 characters before escaping.
    if (dense_) {
      static constexpr std::array<std::string_view, 3> kDepartments = {"Rechnungswesen", "Einkauf",
                                                                       "Kreditoren"};
      const std::string names[] = {
          company(),
          ("Abt. " + any(trades_) + " " + std::string(rng_.pick(kDepartments))).substr(0, 35),
          ("z. Hd. " + any(given_) + " " + any(family_) + " " + any(family_)).substr(0, 35)};
      const std::string lines[] = {
          street.substr(0, 35),
          ("Gebäude " + std::to_string(rng_.range(1, 40)) + ", Tor " +
           std::to_string(rng_.range(1, 9)) + ", Postfach " +
           std::to_string(rng_.range(1000, 99999)))
              .substr(0, 35)};
      s += edi_escape(names[0]) + ":" + edi_escape(names[1]) + ":" + edi_escape(names[2]);
      s += "+" + edi_escape(lines[0]) + ":" + edi_escape(lines[1]);
      s += "+" + edi_escape(cities_[city]) + "+" + std::string(rng_.pick(kRegions));
    } else {
      // The trailing '+' leaves the region element empty before the postcode is appended.
      s += edi_escape(company()) + "+" + edi_escape(street) + "+" + edi_escape(cities_[city]) + "+";
    }
    s += "+" + std::string(kCities[city].postcode) + "+DE";
    seg(s);
  }

  Rng& rng_;
  bool dense_;
  // Output target of seg, set at the start of each message call.
  std::string* out_ = nullptr;
  // Segments written so far in the current message.
  std::size_t count_ = 0;
  std::vector<std::string> given_, family_, forms_, trades_, streets_, words_, products_, cities_;
};

// --- UBL ---------------------------------------------------------------------------------

std::string xml_escape(std::string_view text) {
  // Only '&', '<' and '>' are replaced; the text passed through it is element content, while
  // attribute values here are fixed codes.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

// Kept in UTF-8 to match the document's declared encoding; the list mixes non-ASCII symbols, and
// kNotes includes '&' so xml_escape has work to do.
constexpr std::array<std::string_view, 12> kItems = {
    "Kabelbinder 200 mm schwarz", "Schraube M8x40 verzinkt", "Sicherungsautomat B16 1-polig",
    "Kopierpapier A4 80 g/m²", "Mineralwasser 0,7 l Glas", "Zählerschrank 3-reihig",
    "Druckerpatrone schwarz XL", "Isolierband 19 mm × 20 m", "Schutzhandschuhe Größe 9",
    "Wartungspauschale Heizungsanlage", "Leuchtstoffröhre 58 W T8", "Palettenregal Fachboden"};
constexpr std::array<std::string_view, 5> kNotes = {
    "Lieferung gemäß Rahmenvertrag", "Teillieferung", "Ersatzteil für Auftrag",
    "Preis laut Angebot vom 02.01.2024", "Rabatt bereits enthalten & Fracht frei"};
constexpr std::array<std::string_view, 7> kUblUnits = {"C62", "KGM", "MTR", "LTR",
                                                       "HUR", "H87", "SET"};

// The escaped name is used twice (Name and RegistrationName) and the endpoint twice (EndpointID
// and PartyIdentification); vat and postcode are inserted without escaping.
std::string party(std::string_view role, std::string_view name, std::string_view vat,
                  std::string_view street, std::string_view city, std::string_view postcode,
                  std::string_view endpoint) {
  const std::string n = xml_escape(name);
  std::string s;
  s += "  <cac:" + std::string(role) + ">\n";
  s += "    <cac:Party>\n";
  s += "      <cbc:EndpointID schemeID=\"0088\">" + std::string(endpoint) + "</cbc:EndpointID>\n";
  s += "      <cac:PartyIdentification>\n";
  s += "        <cbc:ID schemeID=\"0088\">" + std::string(endpoint) + "</cbc:ID>\n";
  s += "      </cac:PartyIdentification>\n";
  s += "      <cac:PartyName>\n        <cbc:Name>" + n + "</cbc:Name>\n      </cac:PartyName>\n";
  s += "      <cac:PostalAddress>\n";
  s += "        <cbc:StreetName>" + xml_escape(street) + "</cbc:StreetName>\n";
  s += "        <cbc:CityName>" + xml_escape(city) + "</cbc:CityName>\n";
  s += "        <cbc:PostalZone>" + std::string(postcode) + "</cbc:PostalZone>\n";
  s += "        <cac:Country>\n          <cbc:IdentificationCode>DE</cbc:IdentificationCode>\n";
  s += "        </cac:Country>\n      </cac:PostalAddress>\n";
  s += "      <cac:PartyTaxScheme>\n        <cbc:CompanyID>" + std::string(vat) +
       "</cbc:CompanyID>\n";
  s += "        <cac:TaxScheme>\n          <cbc:ID>VAT</cbc:ID>\n        </cac:TaxScheme>\n";
  s += "      </cac:PartyTaxScheme>\n";
  s += "      <cac:PartyLegalEntity>\n        <cbc:RegistrationName>" + n +
       "</cbc:RegistrationName>\n      </cac:PartyLegalEntity>\n";
  s += "    </cac:Party>\n  </cac:" + std::string(role) + ">\n";
  return s;
}

// Contains no random choices, so its size is the same on every call and make_ubl_invoice builds it
// once.
std::string ubl_head() {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"\n"
      "         xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:"
      "CommonAggregateComponents-2\"\n"
      "         xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:"
      "CommonBasicComponents-2\">\n"
      "  <cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:"
      "billing:3.0</cbc:CustomizationID>\n"
      "  <cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>\n"
      "  <cbc:ID>RE-2024-000001</cbc:ID>\n"
      "  <cbc:IssueDate>2024-01-15</cbc:IssueDate>\n"
      "  <cbc:DueDate>2024-02-14</cbc:DueDate>\n"
      "  <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>\n"
      "  <cbc:Note>Zahlbar innerhalb 30 Tagen ohne Abzug &amp; frei Haus.</cbc:Note>\n"
      "  <cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>\n"
      "  <cbc:BuyerReference>04011000-12345-03</cbc:BuyerReference>\n"
      "  <cac:OrderReference>\n    <cbc:ID>PO-4711</cbc:ID>\n  </cac:OrderReference>\n";
  s += party("AccountingSupplierParty", "Müller & Söhne GmbH", "DE123456789", "Hauptstraße 1",
             "München", "80331", "4012345000009");
  s += party("AccountingCustomerParty", "Schäfer Großhandel AG", "DE987654321",
             "Bahnhofstraße 22", "Köln", "50667", "4098765000002");
  s +=
      "  <cac:PaymentMeans>\n    <cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>\n"
      "    <cbc:PaymentID>RE-2024-000001</cbc:PaymentID>\n    <cac:PayeeFinancialAccount>\n"
      "      <cbc:ID>DE02120300000000202051</cbc:ID>\n    </cac:PayeeFinancialAccount>\n"
      "  </cac:PaymentMeans>\n";
  return s;
}

// Totals precede the lines in a UBL Invoice, so they are written once the lines are known.
std::string ubl_totals(const std::map<unsigned, std::uint64_t, std::greater<>>& net_by_rate) {
  // The grand TaxAmount precedes the subtotals in the output, so the subtotals are collected in
  // their own string while the sums accumulate; the descending map order writes the 19% subtotal
  // before the 7% one.
  std::uint64_t net = 0, tax = 0;
  std::string subtotals;
  for (const auto& [rate, base] : net_by_rate) {
    const std::uint64_t t = tax_of(base, rate);
    net += base;
    tax += t;
    subtotals += "    <cac:TaxSubtotal>\n";
    subtotals += "      <cbc:TaxableAmount currencyID=\"EUR\">" + money(base) +
                 "</cbc:TaxableAmount>\n";
    subtotals += "      <cbc:TaxAmount currencyID=\"EUR\">" + money(t) + "</cbc:TaxAmount>\n";
    subtotals += "      <cac:TaxCategory>\n        <cbc:ID>S</cbc:ID>\n        <cbc:Percent>" +
                 std::to_string(rate) + "</cbc:Percent>\n";
    subtotals += "        <cac:TaxScheme>\n          <cbc:ID>VAT</cbc:ID>\n";
    subtotals += "        </cac:TaxScheme>\n      </cac:TaxCategory>\n    </cac:TaxSubtotal>\n";
  }
  std::string s = "  <cac:TaxTotal>\n    <cbc:TaxAmount currencyID=\"EUR\">" + money(tax) +
                  "</cbc:TaxAmount>\n" + subtotals + "  </cac:TaxTotal>\n";
  s += "  <cac:LegalMonetaryTotal>\n";
  s += "    <cbc:LineExtensionAmount currencyID=\"EUR\">" + money(net) +
       "</cbc:LineExtensionAmount>\n";
  s += "    <cbc:TaxExclusiveAmount currencyID=\"EUR\">" + money(net) +
       "</cbc:TaxExclusiveAmount>\n";
  s += "    <cbc:TaxInclusiveAmount currencyID=\"EUR\">" + money(net + tax) +
       "</cbc:TaxInclusiveAmount>\n";
  s += "    <cbc:PayableAmount currencyID=\"EUR\">" + money(net + tax) +
       "</cbc:PayableAmount>\n";
  s += "  </cac:LegalMonetaryTotal>\n";
  return s;
}

// The XML is returned and amount and rate go out through references, so the caller adds them to
// its totals only if it keeps the line.
std::string ubl_line(Rng& rng, std::size_t id, std::uint64_t& amount, unsigned& rate) {
  const std::uint64_t quantity = rng.range(1, 500);
  const std::uint64_t price = rng.range(10, 99999);
  amount = price * quantity;
  rate = rng.pick(kRates);
  const std::string unit(rng.pick(kUblUnits));
  const std::string item = xml_escape(rng.pick(kItems));
  const std::string n = std::to_string(id);
  std::string s = "  <cac:InvoiceLine>\n    <cbc:ID>" + n + "</cbc:ID>\n";
  if (rng.chance(300)) s += "    <cbc:Note>" + xml_escape(rng.pick(kNotes)) + "</cbc:Note>\n";
  s += "    <cbc:InvoicedQuantity unitCode=\"" + unit + "\">" + std::to_string(quantity) +
       "</cbc:InvoicedQuantity>\n";
  s += "    <cbc:LineExtensionAmount currencyID=\"EUR\">" + money(amount) +
       "</cbc:LineExtensionAmount>\n";
  s += "    <cac:OrderLineReference>\n      <cbc:LineID>" + n +
       "</cbc:LineID>\n    </cac:OrderLineReference>\n";
  s += "    <cac:Item>\n      <cbc:Description>" + item + ", Charge " +
       decimal(rng.range(100000, 999999)) + "</cbc:Description>\n";
  s += "      <cbc:Name>" + item + "</cbc:Name>\n";
  s += "      <cac:SellersItemIdentification>\n        <cbc:ID>ART-" +
       decimal(rng.range(10000, 99999)) + "</cbc:ID>\n      </cac:SellersItemIdentification>\n";
  // "40" followed by eleven zero-padded digits always gives a 13-digit identifier.
  s += "      <cac:StandardItemIdentification>\n        <cbc:ID schemeID=\"0160\">40" +
       decimal(rng.range(0, 99999999999ULL), 11) +
       "</cbc:ID>\n      </cac:StandardItemIdentification>\n";
  s += "      <cac:ClassifiedTaxCategory>\n        <cbc:ID>S</cbc:ID>\n        <cbc:Percent>" +
       std::to_string(rate) + "</cbc:Percent>\n";
  s += "        <cac:TaxScheme>\n          <cbc:ID>VAT</cbc:ID>\n        </cac:TaxScheme>\n";
  s += "      </cac:ClassifiedTaxCategory>\n    </cac:Item>\n";
  s += "    <cac:Price>\n      <cbc:PriceAmount currencyID=\"EUR\">" + money(price) +
       "</cbc:PriceAmount>\n";
  s += "      <cbc:BaseQuantity unitCode=\"" + unit + "\">1</cbc:BaseQuantity>\n";
  s += "    </cac:Price>\n  </cac:InvoiceLine>\n";
  return s;
}

}  // namespace

// Any profile other than Dense reports "typical".
const char* profile_name(Profile profile) {
  return profile == Profile::Dense ? "dense" : "typical";
}

// Fills the interchange message by message until the next one would break either limit; the result
// always ends with a UNZ whose count equals the messages kept.
EdifactInput make_interchange(Profile profile, std::size_t max_bytes, std::size_t max_segments,
                              std::uint64_t seed) {
  Rng rng(seed);
  EdifactWriter writer(rng, profile);
  const std::string reference = "IC0000000001";
  EdifactInput in;
  // The UNA string sets the separators and '?' release character that edi_escape assumes.
  in.bytes = "UNA:+.? '\nUNB+UNOC:3+" + gln(rng) + ":14+" + gln(rng) + ":14+240115:1230+" +
             reference + "'\n";
  // The reservation is capped at 80 MiB so a large max_bytes does not reserve more than that up
  // front.
  in.bytes.reserve(std::min<std::size_t>(max_bytes, std::size_t{80} << 20));
  // UNB is counted as a segment; the UNA string is not.
  in.segments = 1;
  std::string blob;
  for (;;) {
    blob.clear();
    // A message is generated before it is known to fit; a rejected one is thrown away but its
    // random draws are already consumed.
    const std::size_t count = writer.message(blob, in.messages + 1);
    const std::string unz = "UNZ+" + std::to_string(in.messages + 1) + "+" + reference + "'\n";
    // The check includes the closing UNZ, so the final document never exceeds max_bytes.
    if (in.bytes.size() + blob.size() + unz.size() > max_bytes) break;
    // The + 1 leaves room in the segment budget for UNZ.
    if (in.segments + count + 1 > max_segments) break;
    in.bytes += blob;
    in.segments += count;
    ++in.messages;
  }
  // If not even the first message fits, the interchange is just UNA, UNB and a UNZ counting zero
  // messages.
  in.bytes += "UNZ+" + std::to_string(in.messages) + "+" + reference + "'\n";
  ++in.segments;
  return in;
}

UblInput make_ubl_invoice(std::size_t max_bytes, std::uint64_t seed) {
  Rng rng(seed);
  const std::string head = ubl_head();
  const std::string close = "</Invoice>\n";
  // Rendering the totals for both rates with a very large base bounds the size of the real totals
  // block, since money strings only grow with the amount; 16 bytes of slack are added.
  const std::size_t totals_reserve =
      ubl_totals({{19, 99999999999999ULL}, {7, 99999999999999ULL}}).size() + 16;
  std::string lines;
  std::map<unsigned, std::uint64_t, std::greater<>> net_by_rate;
  UblInput out;
  for (;;) {
    std::uint64_t amount = 0;
    unsigned rate = 0;
    const std::string line = ubl_line(rng, out.lines + 1, amount, rate);
    // The line that would overflow is dropped, so the kept lines, the reserved totals and the
    // close stay within max_bytes.
    if (head.size() + totals_reserve + lines.size() + line.size() + close.size() > max_bytes) break;
    lines += line;
    net_by_rate[rate] += amount;
    ++out.lines;
  }
  // Reserves for the reserved totals size, which is at least the size of the real block.
  out.text.reserve(head.size() + totals_reserve + lines.size() + close.size());
  out.text += head;
  // The totals are rendered only now, from the lines actually kept, but are placed ahead of them
  // as UBL requires.
  out.text += ubl_totals(net_by_rate);
  out.text += lines;
  out.text += close;
  return out;
}

}  // namespace tarvoxel_bench
