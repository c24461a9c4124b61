#pragma once

#include "engine/engine_api.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The engine project: paths relative to the executable's folder, the entry point and its
// arguments, and the engine options (all at the engine's defaults).
struct EngineProject {
    explicit EngineProject(const std::string& data_folder)
        : assets_path(data_folder + "\\norvex_assets"),
          icu_data_path(data_folder + "\\icudtl.dat"),
          module_path(data_folder + "\\app.so") {}

    std::string assets_path;
    std::string icu_data_path;
    std::string module_path;
    std::string entry_point;  // empty: the module's default entry point
    std::vector<std::string> entry_arguments;
    std::array<int64_t, 5> options{};
};

// Creates an engine for the project; NULL on failure.
NorvexEngineRef CreateEngine(const EngineProject& project);
