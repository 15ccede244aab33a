/*
 * Turns property names into small integer ids through one table shared by the whole program, and
 * keeps a material's floats and colours under those ids.
 */
#include "engine/render/Material.h"

#include <deque>
#include <unordered_map>

namespace engine {

namespace {
// Program-wide and never reset: game code looks ids up once and keeps them in statics.
struct PropertyIds {
    std::unordered_map<std::string, int> byName;
    // An id is the index of its name here. A deque keeps references to its strings valid while
    // names are added at the end, which the reference returned by MaterialPropertyName relies on.
    std::deque<std::string> names;
};
// Built on the first call, so a static in another file can look up an id during start-up.
PropertyIds& Ids() {
    static PropertyIds ids;
    return ids;
}
}  // namespace

int MaterialPropertyToID(std::string_view name) {
    auto& ids = Ids();
    auto key = std::string(name);
    auto it = ids.byName.find(key);
    if (it != ids.byName.end()) return it->second;
    // Taken before the push, so the first name gets 0 and the second 1.
    int id = static_cast<int>(ids.names.size());
    ids.names.push_back(key);
    ids.byName.emplace(std::move(key), id);
    return id;
}

const std::string& MaterialPropertyName(int id) {
    static const std::string none;
    auto& ids = Ids();
    if (id < 0 || static_cast<std::size_t>(id) >= ids.names.size()) return none;
    return ids.names[static_cast<std::size_t>(id)];
}

int Material::PropertyToID(std::string_view name) {
    return MaterialPropertyToID(name);
}

const std::string& Material::PropertyName(int id) {
    return MaterialPropertyName(id);
}

int Material::MainColorID() {
    static const int id = PropertyToID("_BaseColor");
    return id;
}

float Material::GetFloat(int propertyId) const {
    const float* v = floats_.Find(propertyId);
    return v ? *v : 0.f;
}

void Material::SetFloat(int propertyId, float value) {
    floats_.Set(propertyId, value);
}

Color Material::GetColor(int propertyId) const {
    const Color* v = colors_.Find(propertyId);
    return v ? *v : Color::White();
}

void Material::SetColor(int propertyId, Color value) {
    colors_.Set(propertyId, value);
}

}  // namespace engine
