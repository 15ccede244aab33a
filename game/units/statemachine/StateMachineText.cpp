/*
 * Builds the readable names that the machine and its profiles put into log and load messages. Each
 * function has a fallback for what it cannot name, so a message about a bad object can still be
 * written.
 */
#include "game/units/statemachine/StateMachineText.h"

#include <typeindex>

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/TypeRegistry.h"
#include "game/units/statemachine/StateName.h"

namespace UnitStateMachine {

std::string StateNameText(StateName name) {
    std::string_view text = engine::EnumName(name);
    if (!text.empty()) return std::string(text);
    return std::to_string(static_cast<std::int32_t>(name));
}

std::string ComponentDisplayText(const engine::Component* component) {
    if (!component) return "null";
    // The null test must come first, because typeid needs a real object to read the dynamic type
    // from.
    const auto* type = engine::TypeRegistry::Get().ComponentOf(typeid(*component));
    return fmt::format("{} ({})", component->sceneObject().Name(),
                       type ? type->name : engine::DemangledName(typeid(*component)));
}

std::string AssetDisplayText(const engine::Asset* asset) {
    if (!asset) return "null";
    const auto* type = engine::TypeRegistry::Get().AssetOf(typeid(*asset));
    std::string name = asset->AssetPath();
    // "profiles/Knight.json" has 20 characters and is cut to the 15 of "profiles/Knight".
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    if (name.empty()) name = "unnamed";
    return fmt::format("{} ({})", name, type ? type->name : engine::DemangledName(typeid(*asset)));
}

}  // namespace UnitStateMachine
