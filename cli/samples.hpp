// The built-in sample documents, as fixed texts. The preset command serves them, and the
// core's tests check the rules against these same texts.
#pragma once

#include <string_view>

namespace tarvoxel::cli {

// The samples are kept byte for byte as shipped: one segment per line, LF line ends, a final LF.

inline constexpr std::string_view kInvoicD96a = R"edi(UNA:+.? '
UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC20260001'
UNH+1+INVOIC:D:96A:UN:EAN008'
BGM+380+RE-2026-9001+9'
DTM+137:20261209:102'
DTM+35:20261209:102'
DTM+13:20261223:102'
RFF+ON:PO-2026-4412'
NAD+SU+4012345000011::9++Gravenholt Software GmbH+Industriestrasse 42+Kalmsbrunn++63517+DE'
RFF+VA:DE298765432'
NAD+BY+4098765000028::9++Industrie Einkauf AG+Hauptstrasse 10+Muenchen++80331+DE'
RFF+VA:DE123456789'
FII+RB+DE89370400440532013000+COBADEFFXXX'
CUX+2:EUR:4'
LIN+1++4012345678901:EN'
IMD+F++:::Tarvoxel Standard Package'
QTY+47:2:C62'
MOA+203:2000.00'
PRI+AAA:1000.00'
TAX+7+VAT+++:::19+S'
UNS+S'
MOA+79:2000.00'
MOA+125:2000.00'
MOA+176:380.00'
MOA+86:2380.00'
MOA+9:2380.00'
TAX+7+VAT+++:::19+S'
MOA+125:2000.00'
MOA+124:380.00'
UNT+28+1'
UNZ+1+IC20260001'
)edi";

// Like each EDIFACT sample, it opens with UNA:+.? ', which makes ':' the component separator, '+'
// the element separator, '.' the decimal mark, '?' the release character and the apostrophe the
// segment terminator. Its BGM number PO-2026-4412 is the one the invoice quotes in RFF+ON and the
// UBL samples quote. UNB names the NAD+BY identifier as sender. UNT+12 counts the twelve segments
// from UNH through UNT, and CNT+2:1 agrees with the one LIN. UNZ+1 counts one message and repeats
// the control reference ORD2026001. Quantity 2 at 1000.00 is the 2000.00 the invoice bills.
inline constexpr std::string_view kOrdersD01b = R"edi(UNA:+.? '
UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:0900+ORD2026001'
UNH+1+ORDERS:D:01B:UN'
BGM+220+PO-2026-4412+9'
DTM+137:20261209:102'
NAD+BY+4098765000028::9++Industrie Einkauf AG+Hauptstrasse 10+Muenchen++80331+DE'
NAD+SU+4012345000011::9++Gravenholt Software GmbH+Industriestrasse 42+Kalmsbrunn++63517+DE'
CUX+2:EUR:9'
LIN+1++4012345678901:SRV'
QTY+21:2:C62'
PRI+AAA:1000.00'
UNS+S'
CNT+2:1'
UNT+12+1'
UNZ+1+ORD2026001'
)edi";

// Uses the same supplier and buyer identifiers as the invoice, with the supplier as UNB sender.
// UNT+10 counts the ten segments from UNH through UNT. CNT+2:1 agrees with the single LIN, and
// UNZ+1 with one message and the repeated control reference DES2026001. Its BGM number
// LS-2026-7711 is the ID of the UBL despatch sample, and its quantity 2 equals the order line's.
// The NAD segments end after the name element; no address elements follow, unlike the invoice and
// orders samples.
inline constexpr std::string_view kDesadvD01b = R"edi(UNA:+.? '
UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1100+DES2026001'
UNH+1+DESADV:D:01B:UN'
BGM+351+LS-2026-7711+9'
DTM+137:20261209:102'
NAD+SU+4012345000011::9++Gravenholt Software GmbH'
NAD+BY+4098765000028::9++Industrie Einkauf AG'
CPS+1'
LIN+1++4012345678901:SRV'
QTY+12:2:C62'
CNT+2:1'
UNT+10+1'
UNZ+1+DES2026001'
)edi";

// Its UNB identifiers carry code 500 instead of the 14 used by the invoice, orders and despatch
// samples, and its NAD segments carry 293 where those carry 9. Its DTM values have twelve digits
// with format code 203, against eight digits with 102 in those samples. UNT+11 counts the eleven
// segments from UNH through UNT. There is no UNS or CNT, and UNZ+1 repeats the control reference
// BDEW0001. The UNH message identifier has a fifth component, S2.1, as MSCONS has 2.4c and the
// invoice EAN008.
inline constexpr std::string_view kUtilmdBdew = R"edi(UNA:+.? '
UNB+UNOC:3+9900123456788:500+9900987654320:500+261209:1200+BDEW0001'
UNH+1+UTILMD:D:23A:UN:S2.1'
BGM+E01+UTIL-2026-0001+9'
DTM+137:202612091200:203'
NAD+MS+9900123456788::293'
NAD+MR+9900987654320::293'
IDE+24+TX-2026-0001'
DTM+92:202604010000:203'
STS+7++E01'
LOC+Z16+50123456789'
LOC+Z17+DE0001234567800000000000000000123'
UNT+11+1'
UNZ+1+BDEW0001'
)edi";

// "?:" in the PIA keeps the colon inside the article number.
inline constexpr std::string_view kMsconsBdew = R"edi(UNA:+.? '
UNB+UNOC:3+9900123456788:500+9900987654320:500+261209:1215+MSCO0001'
UNH+1+MSCONS:D:04B:UN:2.4c'
BGM+7+MSCONS-2026-0001+9'
DTM+137:202612091215:203'
NAD+MS+9900123456788::293'
NAD+MR+9900987654320::293'
UNS+D'
NAD+DP'
LOC+172+50123456789'
DTM+163:202612090000:203'
DTM+164:202612090015:203'
LIN+1'
PIA+5+1-1?:1.29.0:SRW'
QTY+220:14.250:KWH'
UNT+14+1'
UNZ+1+MSCO0001'
)edi";

// The UBL counterpart of the EDIFACT invoice: the same order number, the same party identifiers
// DE298765432 and DE123456789 as its RFF+VA segments, and the same account as its FII. The sums
// agree with each other. LineExtensionAmount 2000.00 is the line's 2 × 1000.00, and TaxAmount
// 380.00 is 19 percent of the 2000.00 taxable amount and equals its only TaxSubtotal.
// TaxInclusiveAmount and PayableAmount are 2000.00 + 380.00 = 2380.00. Every amount carries
// currencyID EUR, as DocumentCurrencyCode says. The raw string starts on the XML declaration and
// ends with one line feed.
inline constexpr std::string_view kPeppolBilling = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Invoice xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
         xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
         xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
  <cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:fdc:peppol.eu:2017:poacc:billing:3.0</cbc:CustomizationID>
  <cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>
  <cbc:ID>PP-INV-2026-0001</cbc:ID>
  <cbc:IssueDate>2026-12-09</cbc:IssueDate>
  <cbc:DueDate>2026-12-23</cbc:DueDate>
  <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>
  <cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>
  <cbc:BuyerReference>PO-2026-4412</cbc:BuyerReference>
  <cac:OrderReference>
    <cbc:ID>PO-2026-4412</cbc:ID>
  </cac:OrderReference>
  <cac:AccountingSupplierParty>
    <cac:Party>
      <cbc:EndpointID schemeID="9930">DE298765432</cbc:EndpointID>
      <cac:PartyName>
        <cbc:Name>Gravenholt Software GmbH</cbc:Name>
      </cac:PartyName>
      <cac:PostalAddress>
        <cbc:StreetName>Industriestrasse 42</cbc:StreetName>
        <cbc:CityName>Kalmsbrunn</cbc:CityName>
        <cbc:PostalZone>63517</cbc:PostalZone>
        <cac:Country>
          <cbc:IdentificationCode>DE</cbc:IdentificationCode>
        </cac:Country>
      </cac:PostalAddress>
      <cac:PartyTaxScheme>
        <cbc:CompanyID>DE298765432</cbc:CompanyID>
        <cac:TaxScheme>
          <cbc:ID>VAT</cbc:ID>
        </cac:TaxScheme>
      </cac:PartyTaxScheme>
      <cac:PartyLegalEntity>
        <cbc:RegistrationName>Gravenholt Software GmbH</cbc:RegistrationName>
      </cac:PartyLegalEntity>
      <cac:Contact>
        <cbc:Name>Buchhaltung Gravenholt</cbc:Name>
        <cbc:Telephone>+49 711 4839207</cbc:Telephone>
        <cbc:ElectronicMail>buchhaltung@gravenholt-software.example</cbc:ElectronicMail>
      </cac:Contact>
    </cac:Party>
  </cac:AccountingSupplierParty>
  <cac:AccountingCustomerParty>
    <cac:Party>
      <cbc:EndpointID schemeID="9930">DE123456789</cbc:EndpointID>
      <cac:PartyName>
        <cbc:Name>Industrie Einkauf AG</cbc:Name>
      </cac:PartyName>
      <cac:PostalAddress>
        <cbc:StreetName>Hauptstrasse 10</cbc:StreetName>
        <cbc:CityName>Muenchen</cbc:CityName>
        <cbc:PostalZone>80331</cbc:PostalZone>
        <cac:Country>
          <cbc:IdentificationCode>DE</cbc:IdentificationCode>
        </cac:Country>
      </cac:PostalAddress>
      <cac:PartyTaxScheme>
        <cbc:CompanyID>DE123456789</cbc:CompanyID>
        <cac:TaxScheme>
          <cbc:ID>VAT</cbc:ID>
        </cac:TaxScheme>
      </cac:PartyTaxScheme>
      <cac:PartyLegalEntity>
        <cbc:RegistrationName>Industrie Einkauf AG</cbc:RegistrationName>
      </cac:PartyLegalEntity>
    </cac:Party>
  </cac:AccountingCustomerParty>
  <cac:PaymentMeans>
    <cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>
    <cac:PayeeFinancialAccount>
      <cbc:ID>DE89370400440532013000</cbc:ID>
    </cac:PayeeFinancialAccount>
  </cac:PaymentMeans>
  <cac:TaxTotal>
    <cbc:TaxAmount currencyID="EUR">380.00</cbc:TaxAmount>
    <cac:TaxSubtotal>
      <cbc:TaxableAmount currencyID="EUR">2000.00</cbc:TaxableAmount>
      <cbc:TaxAmount currencyID="EUR">380.00</cbc:TaxAmount>
      <cac:TaxCategory>
        <cbc:ID>S</cbc:ID>
        <cbc:Percent>19</cbc:Percent>
        <cac:TaxScheme>
          <cbc:ID>VAT</cbc:ID>
        </cac:TaxScheme>
      </cac:TaxCategory>
    </cac:TaxSubtotal>
  </cac:TaxTotal>
  <cac:LegalMonetaryTotal>
    <cbc:LineExtensionAmount currencyID="EUR">2000.00</cbc:LineExtensionAmount>
    <cbc:TaxExclusiveAmount currencyID="EUR">2000.00</cbc:TaxExclusiveAmount>
    <cbc:TaxInclusiveAmount currencyID="EUR">2380.00</cbc:TaxInclusiveAmount>
    <cbc:PayableAmount currencyID="EUR">2380.00</cbc:PayableAmount>
  </cac:LegalMonetaryTotal>
  <cac:InvoiceLine>
    <cbc:ID>1</cbc:ID>
    <cbc:InvoicedQuantity unitCode="C62">2</cbc:InvoicedQuantity>
    <cbc:LineExtensionAmount currencyID="EUR">2000.00</cbc:LineExtensionAmount>
    <cac:Item>
      <cbc:Name>Tarvoxel Standard Package</cbc:Name>
      <cac:ClassifiedTaxCategory>
        <cbc:ID>S</cbc:ID>
        <cbc:Percent>19</cbc:Percent>
        <cac:TaxScheme>
          <cbc:ID>VAT</cbc:ID>
        </cac:TaxScheme>
      </cac:ClassifiedTaxCategory>
    </cac:Item>
    <cac:Price>
      <cbc:PriceAmount currencyID="EUR">1000.00</cbc:PriceAmount>
    </cac:Price>
  </cac:InvoiceLine>
</Invoice>
)xml";

// The UBL form of the order sample, with ID PO-2026-4412. The single OrderLine holds quantity 2 at
// PriceAmount 1000.00, giving LineExtensionAmount 2000.00. AnticipatedMonetaryTotal repeats the
// invoice's figures, 2000.00 before tax and 2380.00 after it. The document has no TaxTotal, so the
// 380.00 difference shows only in those totals. Inside LineItem, Price comes before Item, the
// reverse of the invoice line. The parties have a PartyLegalEntity but no PartyName or
// PartyTaxScheme.
inline constexpr std::string_view kPeppolOrder = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Order xmlns="urn:oasis:names:specification:ubl:schema:xsd:Order-2"
       xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
       xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
  <cbc:CustomizationID>urn:fdc:peppol.eu:poacc:trns:order:3</cbc:CustomizationID>
  <cbc:ProfileID>urn:fdc:peppol.eu:poacc:bis:ordering:3</cbc:ProfileID>
  <cbc:ID>PO-2026-4412</cbc:ID>
  <cbc:IssueDate>2026-12-09</cbc:IssueDate>
  <cbc:OrderTypeCode>220</cbc:OrderTypeCode>
  <cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>
  <cac:BuyerCustomerParty>
    <cac:Party>
      <cbc:EndpointID schemeID="9930">DE123456789</cbc:EndpointID>
      <cac:PostalAddress>
        <cbc:StreetName>Hauptstrasse 10</cbc:StreetName>
        <cbc:CityName>Muenchen</cbc:CityName>
        <cbc:PostalZone>80331</cbc:PostalZone>
        <cac:Country>
          <cbc:IdentificationCode>DE</cbc:IdentificationCode>
        </cac:Country>
      </cac:PostalAddress>
      <cac:PartyLegalEntity>
        <cbc:RegistrationName>Industrie Einkauf AG</cbc:RegistrationName>
      </cac:PartyLegalEntity>
    </cac:Party>
  </cac:BuyerCustomerParty>
  <cac:SellerSupplierParty>
    <cac:Party>
      <cbc:EndpointID schemeID="9930">DE298765432</cbc:EndpointID>
      <cac:PostalAddress>
        <cbc:StreetName>Industriestrasse 42</cbc:StreetName>
        <cbc:CityName>Kalmsbrunn</cbc:CityName>
        <cbc:PostalZone>63517</cbc:PostalZone>
        <cac:Country>
          <cbc:IdentificationCode>DE</cbc:IdentificationCode>
        </cac:Country>
      </cac:PostalAddress>
      <cac:PartyLegalEntity>
        <cbc:RegistrationName>Gravenholt Software GmbH</cbc:RegistrationName>
      </cac:PartyLegalEntity>
    </cac:Party>
  </cac:SellerSupplierParty>
  <cac:AnticipatedMonetaryTotal>
    <cbc:LineExtensionAmount currencyID="EUR">2000.00</cbc:LineExtensionAmount>
    <cbc:TaxExclusiveAmount currencyID="EUR">2000.00</cbc:TaxExclusiveAmount>
    <cbc:TaxInclusiveAmount currencyID="EUR">2380.00</cbc:TaxInclusiveAmount>
    <cbc:PayableAmount currencyID="EUR">2380.00</cbc:PayableAmount>
  </cac:AnticipatedMonetaryTotal>
  <cac:OrderLine>
    <cac:LineItem>
      <cbc:ID>1</cbc:ID>
      <cbc:Quantity unitCode="C62">2</cbc:Quantity>
      <cbc:LineExtensionAmount currencyID="EUR">2000.00</cbc:LineExtensionAmount>
      <cac:Price>
        <cbc:PriceAmount currencyID="EUR">1000.00</cbc:PriceAmount>
      </cac:Price>
      <cac:Item>
        <cbc:Name>Tarvoxel Standard Package</cbc:Name>
        <cac:ClassifiedTaxCategory>
          <cbc:ID>S</cbc:ID>
          <cbc:Percent>19</cbc:Percent>
          <cac:TaxScheme>
            <cbc:ID>VAT</cbc:ID>
          </cac:TaxScheme>
        </cac:ClassifiedTaxCategory>
      </cac:Item>
    </cac:LineItem>
  </cac:OrderLine>
</Order>
)xml";

inline constexpr std::string_view kPeppolDespatch = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<DespatchAdvice xmlns="urn:oasis:names:specification:ubl:schema:xsd:DespatchAdvice-2"
                xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
                xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
  <cbc:CustomizationID>urn:fdc:peppol.eu:poacc:trns:despatch_advice:3</cbc:CustomizationID>
  <cbc:ProfileID>urn:fdc:peppol.eu:poacc:bis:despatch_advice:3</cbc:ProfileID>
  <cbc:ID>LS-2026-7711</cbc:ID>
  <cbc:IssueDate>2026-12-09</cbc:IssueDate>
  <cac:OrderReference>
    <cbc:ID>PO-2026-4412</cbc:ID>
  </cac:OrderReference>
  <cac:DespatchSupplierParty>
    <cac:Party>
      <cbc:EndpointID schemeID="9930">DE298765432</cbc:EndpointID>
      <cac:PostalAddress>
        <cbc:StreetName>Industriestrasse 42</cbc:StreetName>
        <cbc:CityName>Kalmsbrunn</cbc:CityName>
        <cbc:PostalZone>63517</cbc:PostalZone>
        <cac:Country>
          <cbc:IdentificationCode>DE</cbc:IdentificationCode>
        </cac:Country>
      </cac:PostalAddress>
      <cac:PartyLegalEntity>
        <cbc:RegistrationName>Gravenholt Software GmbH</cbc:RegistrationName>
      </cac:PartyLegalEntity>
    </cac:Party>
  </cac:DespatchSupplierParty>
  <cac:DeliveryCustomerParty>
    <cac:Party>
      <cbc:EndpointID schemeID="9930">DE123456789</cbc:EndpointID>
      <cac:PostalAddress>
        <cbc:StreetName>Hauptstrasse 10</cbc:StreetName>
        <cbc:CityName>Muenchen</cbc:CityName>
        <cbc:PostalZone>80331</cbc:PostalZone>
        <cac:Country>
          <cbc:IdentificationCode>DE</cbc:IdentificationCode>
        </cac:Country>
      </cac:PostalAddress>
      <cac:PartyLegalEntity>
        <cbc:RegistrationName>Industrie Einkauf AG</cbc:RegistrationName>
      </cac:PartyLegalEntity>
    </cac:Party>
  </cac:DeliveryCustomerParty>
  <cac:Shipment>
    <cbc:ID>SHIP-2026-7711</cbc:ID>
  </cac:Shipment>
  <cac:DespatchLine>
    <cbc:ID>1</cbc:ID>
    <cbc:DeliveredQuantity unitCode="C62">2</cbc:DeliveredQuantity>
    <cac:OrderLineReference>
      <cbc:LineID>1</cbc:LineID>
    </cac:OrderLineReference>
    <cac:Item>
      <cbc:Name>Tarvoxel Standard Package</cbc:Name>
      <cac:SellersItemIdentification>
        <cbc:ID>SKU-TARVOXEL-STD-01</cbc:ID>
      </cac:SellersItemIdentification>
    </cac:Item>
  </cac:DespatchLine>
</DespatchAdvice>
)xml";

}  // namespace tarvoxel::cli
