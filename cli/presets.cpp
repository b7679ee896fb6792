/*
 * Maps each preset name to a function that copies its built-in sample into a new string.
 * find_preset compares the name exactly against the eight-entry table and builds the text only for
 * the entry that matches.
 */
#include "presets.hpp"

#include "samples.hpp"

namespace tarvoxel::cli {

std::string preset_invoic_d96a() { return std::string(kInvoicD96a); }
std::string preset_orders_d01b() { return std::string(kOrdersD01b); }
std::string preset_desadv_d01b() { return std::string(kDesadvD01b); }
std::string preset_utilmd_bdew() { return std::string(kUtilmdBdew); }
std::string preset_mscons_bdew() { return std::string(kMsconsBdew); }
std::string preset_peppol_billing() { return std::string(kPeppolBilling); }
std::string preset_peppol_order() { return std::string(kPeppolOrder); }
std::string preset_peppol_despatch() { return std::string(kPeppolDespatch); }

namespace {

struct Preset {
  std::string_view name;
  // A function pointer rather than the text itself keeps the table constexpr; no sample is copied
  // until it is asked for.
  std::string (*text)();
};

// In the order of the usage line.
constexpr Preset kPresets[] = {
    {"invoic_d96a", preset_invoic_d96a},         {"orders_d01b", preset_orders_d01b},
    {"desadv_d01b", preset_desadv_d01b},         {"utilmd_bdew", preset_utilmd_bdew},
    {"mscons_bdew", preset_mscons_bdew},         {"peppol_billing", preset_peppol_billing},
    {"peppol_order", preset_peppol_order},       {"peppol_despatch", preset_peppol_despatch},
};

}  // namespace

std::optional<std::string> find_preset(std::string_view name) {
  for (const Preset& p : kPresets) {
    // The first exact match wins; names differing only in case or spacing never match.
    if (p.name == name) return p.text();
  }
  return std::nullopt;
}

}  // namespace tarvoxel::cli
