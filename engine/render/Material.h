#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"

namespace engine {

// The program-wide property ids behind Material::PropertyToID and Material::PropertyName.
int MaterialPropertyToID(std::string_view name);
const std::string& MaterialPropertyName(int id);

// Values of a material's named properties, keyed by property id. Content writes them as an
// object keyed by property name: {"_EnemyFill": 0, "_HitReactionFill": 0}.
template <class V>
class PropertyTable {
public:
    const V* Find(int id) const {
        for (const auto& e : entries_)
            if (e.first == id) return &e.second;
        return nullptr;
    }
    void Set(int id, const V& value) {
        for (auto& e : entries_)
            if (e.first == id) {
                e.second = value;
                return;
            }
        entries_.emplace_back(id, value);
    }
    const std::vector<std::pair<int, V>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<int, V>> entries_;
};

template <class V>
struct Codec<PropertyTable<V>> {
    static void Read(const Json& j, PropertyTable<V>& table, ReadContext& ctx) {
        if (!j.is_object()) return ctx.Error("expected an object of property names and values");
        PropertyTable<V> out;
        for (auto& [key, value] : j.items()) {
            ReadContext::Scope s(ctx, key);
            if (key.empty()) {
                ctx.Error("property name is empty");
                continue;
            }
            V v{};
            Codec<V>::Read(value, v, ctx);
            out.Set(MaterialPropertyToID(key), v);
        }
        table = std::move(out);
    }
    static Json Write(const PropertyTable<V>& table) {
        Json o = Json::object();
        for (const auto& [id, v] : table.Entries()) o[MaterialPropertyName(id)] = Codec<V>::Write(v);
        return o;
    }
};

// A material: a shader name and its float and colour properties. Loaded materials are shared
// assets; each renderer draws with its own copy (Renderer::GetMaterial).
class Material : public Asset {
public:
    // Ids are handed out once per name for the whole program, so they can be cached in statics.
    static int PropertyToID(std::string_view name);
    static const std::string& PropertyName(int id);  // empty for an unknown id
    // "_BaseColor", the colour that GetColor()/SetColor(Color) read and write.
    static int MainColorID();

    // A property never set reads 0 (floats) or white (colours).
    float GetFloat(int propertyId) const;
    void SetFloat(int propertyId, float value);
    bool HasFloat(int propertyId) const { return floats_.Find(propertyId) != nullptr; }
    Color GetColor(int propertyId) const;
    void SetColor(int propertyId, Color value);
    bool HasColor(int propertyId) const { return colors_.Find(propertyId) != nullptr; }
    Color GetColor() const { return GetColor(MainColorID()); }
    void SetColor(Color value) { SetColor(MainColorID(), value); }

    std::string name;
    std::string shader;

    static void Describe(Fields<Material>& f) {
        f.Add("name", &Material::name).Add("shader", &Material::shader);
        f.Add("floats", &Material::floats_).Add("colors", &Material::colors_);
    }

private:
    PropertyTable<float> floats_;
    PropertyTable<Color> colors_;
};

}  // namespace engine
