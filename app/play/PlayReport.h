#pragma once
#include <string>

#include "app/play/PlayTypes.h"

namespace app {

// How `pathrift play` writes its results: one JSON object per line, or one readable line.
class PlayReport {
public:
    static std::string LevelJson(const LevelResult& level);
    static std::string SummaryJson(const PlaySummary& summary);
    static std::string LevelLine(const LevelResult& level);
    static std::string SummaryLine(const PlaySummary& summary);
};

}  // namespace app
