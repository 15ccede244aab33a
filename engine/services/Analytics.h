#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HostSystem.h"

namespace engine {

// Source: granted to the player; Sink: spent by the player.
enum class ResourceFlowType { Source, Sink };
constexpr auto EnumEntries(ResourceFlowType) {
    return std::array{std::pair{ResourceFlowType::Source, "Source"},
                      std::pair{ResourceFlowType::Sink, "Sink"}};
}

struct ResourceEventRecord {
    ResourceFlowType flow = ResourceFlowType::Source;
    std::string currency;
    float amount = 0.f;
    std::string itemType;
    std::string itemId;
    long frame = 0;
};

// The analytics side of the publisher's kit. Events are kept in memory and, when an output file
// is set, appended to it as JSON lines. The file comes from SetOutputFile or, at creation, from
// the PATHRIFT_ANALYTICS_FILE environment variable.
class Analytics : public HostSystem {
public:
    Analytics();

    void ResourceEvent(ResourceFlowType flow, std::string currency, float amount, std::string itemType,
                       std::string itemId);
    const std::vector<ResourceEventRecord>& ResourceEvents() const { return resources_; }

    // Empty stops writing. A file that cannot be written logs one error and events stay in memory.
    void SetOutputFile(std::filesystem::path file);

private:
    void WriteLine(const std::string& line);

    std::vector<ResourceEventRecord> resources_;
    std::filesystem::path file_;
    bool writeFailed_ = false;
};

}  // namespace engine
