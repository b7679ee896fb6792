// Small interchanges shared by several test files.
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

}  // namespace tarvoxel::testing
