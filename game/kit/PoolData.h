#pragma once
#include <string>
#include <utility>

#include "engine/core/ObjectTemplate.h"

namespace TARVENGameKit {

// What a pool instantiates, and its label (the names of its two containers).
struct PoolData {
    const engine::ObjectTemplate* objectTemplate = nullptr;
    std::string tag;

    PoolData() = default;
    PoolData(const engine::ObjectTemplate* objectTemplate_, std::string tag_)
        : objectTemplate(objectTemplate_), tag(std::move(tag_)) {}
};

}  // namespace TARVENGameKit
