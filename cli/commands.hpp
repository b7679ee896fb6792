// One function per command word; each receives the whole argument list (A1 = command).
#pragma once

#include "frame.hpp"

namespace tarvoxel::cli {

int run_parse_edifact(const Args& args);
int run_validate(const Args& args);
int run_validate_bdew(const Args& args);
int run_gen_contrl(const Args& args);
int run_gen_aperak(const Args& args);
int run_to_lumabrisk(const Args& args);
int run_preset(const Args& args);

}  // namespace tarvoxel::cli
