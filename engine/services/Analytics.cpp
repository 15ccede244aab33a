/*
 * Each resource event goes into the in-memory history first and then, if a file is set, out as one
 * line of JSON. The first failed write turns file output off until SetOutputFile is called again.
 */
#include "engine/services/Analytics.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/History.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Analytics::Analytics() {
    if (const char* env = std::getenv("PATHRIFT_ANALYTICS_FILE"); env && *env) SetOutputFile(env);
}

void Analytics::SetOutputFile(std::filesystem::path file) {
    file_ = std::move(file);
    // A newly set file gets a fresh try, even after the previous one failed.
    writeFailed_ = false;
}

void Analytics::ResourceEvent(ResourceFlowType flow, std::string currency, float amount, std::string itemType,
                              std::string itemId) {
    AppendToHistory(resources_, ResourceEventRecord{flow, std::move(currency), amount, std::move(itemType),
                                                    std::move(itemId), Time::FrameCount()});
    if (file_.empty()) return;
    // The arguments have been moved from, so the line is built from the stored record.
    const auto& e = resources_.back();
    nlohmann::json j{{"event", "resource"},    {"flow", std::string(EnumName(e.flow))},
                     {"currency", e.currency}, {"amount", e.amount},
                     {"itemType", e.itemType}, {"itemId", e.itemId},
                     {"frame", e.frame}};
    WriteLine(j.dump());
}

void Analytics::WriteLine(const std::string& line) {
    if (writeFailed_) return;
    std::ofstream out(file_, std::ios::app);
    if (out) out << line << '\n';
    // Tested after the write, so one branch handles both a failed open and a failed write.
    if (!out) {
        writeFailed_ = true;
        Log::Error(
            fmt::format("Analytics: cannot write to '{}'; events are kept in memory only", file_.string()));
    }
}

}  // namespace engine
