// The built-in EDIFACT samples, written out independently of the program, and shared by
// the test files that need a known-good interchange, with what those tests expect of them.
#pragma once

#include <string>

namespace tarvoxel::testing {

// The built-in INVOIC sample: one INVOIC D.96A message with association code EAN008.
inline const std::string kInvoicD96a =
    "UNA:+.? '\n"
    "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1030+IC20260001'\n"
    "UNH+1+INVOIC:D:96A:UN:EAN008'\n"
    "BGM+380+RE-2026-9001+9'\n"
    "DTM+137:20261209:102'\n"
    "DTM+35:20261209:102'\n"
    "DTM+13:20261223:102'\n"
    "RFF+ON:PO-2026-4412'\n"
    "NAD+SU+4012345000011::9++Gravenholt Software GmbH+Industriestrasse 42+Kalmsbrunn++63517+DE'\n"
    "RFF+VA:DE298765432'\n"
    "NAD+BY+4098765000028::9++Industrie Einkauf AG+Hauptstrasse 10+Muenchen++80331+DE'\n"
    "RFF+VA:DE123456789'\n"
    "FII+RB+DE89370400440532013000+COBADEFFXXX'\n"
    "CUX+2:EUR:4'\n"
    "LIN+1++4012345678901:EN'\n"
    "IMD+F++:::Tarvoxel Standard Package'\n"
    "QTY+47:2:C62'\n"
    "MOA+203:2000.00'\n"
    "PRI+AAA:1000.00'\n"
    "TAX+7+VAT+++:::19+S'\n"
    "UNS+S'\n"
    "MOA+79:2000.00'\n"
    "MOA+125:2000.00'\n"
    "MOA+176:380.00'\n"
    "MOA+86:2380.00'\n"
    "MOA+9:2380.00'\n"
    "TAX+7+VAT+++:::19+S'\n"
    "MOA+125:2000.00'\n"
    "MOA+124:380.00'\n"
    "UNT+28+1'\n"
    "UNZ+1+IC20260001'\n";

// The built-in ORDERS sample (D.01B).
inline const std::string kOrdersD01b =
    "UNA:+.? '\n"
    "UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:0900+ORD2026001'\n"
    "UNH+1+ORDERS:D:01B:UN'\n"
    "BGM+220+PO-2026-4412+9'\n"
    "DTM+137:20261209:102'\n"
    "NAD+BY+4098765000028::9++Industrie Einkauf AG+Hauptstrasse 10+Muenchen++80331+DE'\n"
    "NAD+SU+4012345000011::9++Gravenholt Software GmbH+Industriestrasse 42+Kalmsbrunn++63517+DE'\n"
    "CUX+2:EUR:9'\n"
    "LIN+1++4012345678901:SRV'\n"
    "QTY+21:2:C62'\n"
    "PRI+AAA:1000.00'\n"
    "UNS+S'\n"
    "CNT+2:1'\n"
    "UNT+12+1'\n"
    "UNZ+1+ORD2026001'\n";

// The built-in DESADV sample (D.01B).
inline const std::string kDesadvD01b =
    "UNA:+.? '\n"
    "UNB+UNOC:3+4012345000011:14+4098765000028:14+261209:1100+DES2026001'\n"
    "UNH+1+DESADV:D:01B:UN'\n"
    "BGM+351+LS-2026-7711+9'\n"
    "DTM+137:20261209:102'\n"
    "NAD+SU+4012345000011::9++Gravenholt Software GmbH'\n"
    "NAD+BY+4098765000028::9++Industrie Einkauf AG'\n"
    "CPS+1'\n"
    "LIN+1++4012345678901:SRV'\n"
    "QTY+12:2:C62'\n"
    "CNT+2:1'\n"
    "UNT+10+1'\n"
    "UNZ+1+DES2026001'\n";

// The built-in UTILMD sample of the energy market (D.23A, S2.1), 361 bytes.
inline const std::string kUtilmdBdew =
    "UNA:+.? '\n"
    "UNB+UNOC:3+9900123456788:500+9900987654320:500+261209:1200+BDEW0001'\n"
    "UNH+1+UTILMD:D:23A:UN:S2.1'\n"
    "BGM+E01+UTIL-2026-0001+9'\n"
    "DTM+137:202612091200:203'\n"
    "NAD+MS+9900123456788::293'\n"
    "NAD+MR+9900987654320::293'\n"
    "IDE+24+TX-2026-0001'\n"
    "DTM+92:202604010000:203'\n"
    "STS+7++E01'\n"
    "LOC+Z16+50123456789'\n"
    "LOC+Z17+DE0001234567800000000000000000123'\n"
    "UNT+11+1'\n"
    "UNZ+1+BDEW0001'\n";

// The built-in MSCONS sample of the energy market (D.04B, 2.4c), 377 bytes.
inline const std::string kMsconsBdew =
    "UNA:+.? '\n"
    "UNB+UNOC:3+9900123456788:500+9900987654320:500+261209:1215+MSCO0001'\n"
    "UNH+1+MSCONS:D:04B:UN:2.4c'\n"
    "BGM+7+MSCONS-2026-0001+9'\n"
    "DTM+137:202612091215:203'\n"
    "NAD+MS+9900123456788::293'\n"
    "NAD+MR+9900987654320::293'\n"
    "UNS+D'\n"
    "NAD+DP'\n"
    "LOC+172+50123456789'\n"
    "DTM+163:202612090000:203'\n"
    "DTM+164:202612090015:203'\n"
    "LIN+1'\n"
    "PIA+5+1-1?:1.29.0:SRW'\n"
    "QTY+220:14.250:KWH'\n"
    "UNT+14+1'\n"
    "UNZ+1+MSCO0001'\n";

// The CONTRL that accepts the INVOIC sample, as gen-contrl writes it.
inline const std::string kInvoicContrlAccepted =
    "UNA:+.? '\n"
    "UNB+UNOC:3+4098765000028:14+4012345000011:14+261209:1030+CTRLIC20260001'\n"
    "UNH+1+CONTRL:D:3:UN'\n"
    "UCI+IC20260001+4012345000011:14+4098765000028:14+7'\n"
    "UCM+1+INVOIC:D:96A:UN+7'\n"
    "UNT+4+1'\n"
    "UNZ+1+CTRLIC20260001'\n";

}  // namespace tarvoxel::testing
