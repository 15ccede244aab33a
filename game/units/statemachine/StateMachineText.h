#pragma once
#include <string>

namespace engine {
class Asset;
class Component;
}  // namespace engine

namespace UnitStateMachine {

// Display texts for log messages: "Name (Registered.Type)". The type is the content name the
// registry knows for the object's dynamic type, else its C++ name; "null" for no object.
std::string ComponentDisplayText(const engine::Component* component);
// Assets are named by their content path without ".json" ("profiles/Knight"), or "unnamed"
// when built in code.
std::string AssetDisplayText(const engine::Asset* asset);

}  // namespace UnitStateMachine
