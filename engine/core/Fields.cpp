/*
 * Moves values between JSON and objects described by FieldInfo lists, and holds the codecs for
 * rotations, colours and layer masks. ReadFields picks the field by key and lets its read function
 * convert the value; problems go to the ReadContext, whose scopes record the position. The last
 * three functions serve fields that refer to objects, components or assets.
 */
#include "engine/core/Fields.h"

#include <algorithm>

#include "engine/core/AssetDatabase.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Driven by the keys in the JSON, so a field the file leaves out keeps the value the object
// already has. `obj` must be of the type that `fields` describes.
void ReadFields(const Json& j, void* obj, const std::vector<FieldInfo>& fields, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved) {
    if (!j.is_object()) return ctx.Error("expected an object");
    // Not a structured binding: the lambda below captures the key, which clang 14 refuses for one.
    for (auto& item : j.items()) {
        const std::string& key = item.key();
        const Json& value = item.value();
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        ReadContext::Scope scope(ctx, key);
        // A named copy: clang 14 cannot capture a structured binding.
        const std::string& name = key;
        auto it =
            std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == name; });
        // An unknown key does not end the read; the remaining fields are still read and checked.
        if (it == fields.end()) {
            ctx.Error(fmt::format("unknown field '{}'", key));
            continue;
        }
        it->read(obj, value, ctx);
    }
}

// Writes every listed field, defaults included, but adds no "type" key.
Json WriteFields(const void* obj, const std::vector<FieldInfo>& fields) {
    Json out = Json::object();
    for (const auto& f : fields) out[f.name] = f.write(obj);
    return out;
}

void Codec<glm::quat>::Read(const Json& j, glm::quat& q, ReadContext& ctx) {
    if (j.is_array() && j.size() == 3) {
        glm::vec3 e{};
        Codec<glm::vec3>::Read(j, e, ctx);
        q = glm::quat(glm::radians(e));
    } else if (j.is_array() && j.size() == 4) {
        glm::vec4 v{};
        Codec<glm::vec4>::Read(j, v, ctx);
        // The file puts w last while the constructor takes it first. Normalising lets the file
        // give any length: [0, 0, 0, 2] becomes the identity rotation.
        q = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
    } else {
        ctx.Error("expected Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    }
}

void Codec<Color>::Read(const Json& j, Color& c, ReadContext& ctx) {
    const char* expected = "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] in 0..1";
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Checking length and digits first means std::stoi below cannot throw.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return ctx.Error(expected);
        auto byte = [&](std::size_t at) {
            return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.f;
        };
        // "#FF8000" gives 1, 128 / 255 (about 0.5) and 0, with alpha 1 because the last pair is
        // absent.
        c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Error(expected);
            v[i] = j[i].get<float>();
        }
        c = {v[0], v[1], v[2], v[3]};
    } else {
        ctx.Error(expected);
    }
}

void Codec<LayerMask>::Read(const Json& j, LayerMask& m, ReadContext& ctx) {
    if (j.is_number_integer()) {
        // A negative integer wraps to its bit pattern, so -1 sets all 32 bits.
        m.value = static_cast<std::uint32_t>(j.get<std::int64_t>());
    } else if (j.is_array()) {
        // Collected apart, so a bad entry leaves `m` as it was.
        LayerMask out;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 31) {
                ReadContext::Scope s(ctx, std::to_string(i));
                return ctx.Error("expected a layer number 0..31");
            }
            out = out | LayerMask::Of(j[i].get<int>());
        }
        m = out;
    } else {
        ctx.Error("expected a layer mask: an integer or an array of layer numbers");
    }
}

SceneObject* ResolveObjectPath(const std::string& path, ReadContext& ctx) {
    // The lookup is supplied by whoever reads the file; without one, no path can be resolved.
    if (!ctx.findObject) {
        ctx.Error("object references are only allowed in scenes and templates");
        return nullptr;
    }
    SceneObject* o = ctx.findObject(path);
    if (!o) ctx.Error(fmt::format("no object at path '{}' in this file", path));
    return o;
}

// With several matches the first in component order wins; nullptr means none.
Component* FindComponentOf(SceneObject& object, const std::function<bool(Component*)>& matches) {
    for (auto& c : object.Components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

const Asset* LoadAssetForField(const Json& j, const std::type_info& type, ReadContext& ctx,
                               const std::function<bool(const Asset*)>& isType) {
    if (!ctx.Assets()) {
        ctx.Error("asset references are not available here");
        return nullptr;
    }
    return ctx.Assets()->LoadReference(j, type, ctx, isType);
}

}  // namespace engine
