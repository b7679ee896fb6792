// The built-in sample documents of `tarvoxel-cli preset`: known-good inputs for every other command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvoxel::cli {

// Each returns its sample exactly, as a new text; none can fail.
std::string preset_invoic_d96a();
std::string preset_orders_d01b();
std::string preset_desadv_d01b();
std::string preset_utilmd_bdew();
std::string preset_mscons_bdew();
std::string preset_peppol_billing();
std::string preset_peppol_order();
std::string preset_peppol_despatch();

// The sample of that exact name (case-sensitive, no trimming); absent for any other name.
std::optional<std::string> find_preset(std::string_view name);

}  // namespace tarvoxel::cli
