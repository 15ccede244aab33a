#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"

namespace app {

// The editor-computed fields under the host's content root: each level's lanes
// and bases (LevelObjectives::Refresh) and each spawner script's action times, energy estimates
// and totals of both battles (SpawnerSequence::OnSpawnActionChanged), computed on the scene as the engine
// builds it, so templates, overrides and asset references count exactly as in play; and each enemy growth
// asset's tier map (EnemyProgressionData::ComputeTierPerLevel), in its file or inline.
struct RefreshReport {
    std::vector<engine::ContentError> errors;  // scenes that could not be built or named
    std::vector<engine::ContentError> stale;   // one per field whose stored value is not the computed one
    std::vector<std::string> rewritten;        // files written (write mode only)
};

// With write, stores the computed values in the files that need them; every other key, its order
// and the values already right are kept. Without, only reports.
RefreshReport RefreshComputedFields(bool write);

// The house format of content files: 2-space indent, one key per line, arrays of plain values on
// one line, a final newline.
std::string DumpContentJson(const nlohmann::ordered_json& j);

}  // namespace app
