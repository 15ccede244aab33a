/*
 * Maps C++ objects to and from JSON. A type lists its members in Describe; FieldsOf runs that once
 * per type and keeps the resulting closures, which hide the member types behind void pointers.
 * Each closure hands its member to the Codec specialisation picked from the member's static type,
 * and the codecs for containers and records call further codecs, so nested content is handled by
 * recursion. Bad input is reported through the ReadContext, after which the reader returns.
 * References between objects are the exception to reading on the spot: their lookup is queued on
 * the context and fills the member later.
 */
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ReadContext.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

using Json = nlohmann::json;
class SceneObject;
class Component;

// One described field: its content key and how to read and write it on an object.
struct FieldInfo {
    std::string name;
    // The pointer passed to read and write must be a T* for the very T whose Fields<T> built this
    // entry. The closures cast it back with static_cast, and nothing checks it at run time.
    std::function<void(void*, const Json&, ReadContext&)> read;
    std::function<Json(const void*)> write;
};

// Declared but not defined, so a field whose type matches no specialisation stops the build
// instead of being skipped. Enable is the slot in which the specialisations below put their
// enable_if conditions.
template <class T, class Enable = void>
struct Codec;

// The field description of type T, built by T::Describe(Fields<T>&).
template <class T>
class Fields {
public:
    // C is deduced apart from T so that a Describe can list inherited members too: for a member x
    // declared in Base, &Derived::x has the type M Base::*, and C becomes Base.
    template <class C, class M>
    Fields& Add(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        list_.push_back({std::move(name),
                         [member](void* o, const Json& j, ReadContext& ctx) {
                             // The void pointer goes back to T first and only then to C, because
                             // with several base classes the C part may start at another address
                             // than the whole object.
                             Codec<M>::Read(j, static_cast<C&>(*static_cast<T*>(o)).*member, ctx);
                         },
                         [member](const void* o) {
                             return Codec<M>::Write(static_cast<const C&>(*static_cast<const T*>(o)).*member);
                         }});
        return *this;
    }
    // Moves the list out and leaves the builder empty, so it is the last call made on it.
    std::vector<FieldInfo> Take() { return std::move(list_); }

private:
    std::vector<FieldInfo> list_;
};

// A Describe inherited from a base that takes Fields<Base>& does not satisfy this for the derived
// type, since Fields<Derived> does not convert to Fields<Base>.
template <class T>
concept Described = requires(Fields<T>& f) {
    T::Describe(f);
};

template <class T>
const std::vector<FieldInfo>& FieldsOf() {
    // Built on the first call for each T; the language makes that initialisation thread-safe, and
    // the returned reference stays valid until the program ends.
    static const std::vector<FieldInfo> list = [] {
        Fields<T> f;
        // A type without Describe gets an empty list rather than a compile error.
        if constexpr (Described<T>) T::Describe(f);
        return f.Take();
    }();
    return list;
}

// Reads a JSON object into obj; keys that are no field are errors unless listed in `reserved`.
void ReadFields(const Json& j, void* obj, const std::vector<FieldInfo>& fields, ReadContext& ctx,
                std::initializer_list<std::string_view> reserved = {});
Json WriteFields(const void* obj, const std::vector<FieldInfo>& fields);

template <class T>
void ReadRecord(const Json& j, T& record, ReadContext& ctx) {
    // The pointer and the field list come from the same T, which the casts in the closures rely
    // on. No key is reserved here.
    ReadFields(j, &record, FieldsOf<T>(), ctx);
}
template <class T>
Json WriteRecord(const T& record) {
    return WriteFields(&record, FieldsOf<T>());
}

// Names of an enumeration's values for content files: declare, next to the enum,
//   constexpr auto EnumEntries(MyEnum) { return std::array{std::pair{MyEnum::A, "A"}, …}; }
// and, for bit flags, constexpr bool EnumIsFlags(MyEnum) { return true; }.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    // Found by argument-dependent lookup, so the function has to live in the enum's namespace and
    // be declared before the enum is first used with a codec.
    EnumEntries(e);
};
template <class E>
constexpr bool IsFlagEnum() {
    // What counts is the value EnumIsFlags returns, not that it exists; an enum without it is an
    // ordinary one.
    if constexpr (requires(E e) { EnumIsFlags(e); })
        return EnumIsFlags(E{});
    else
        return false;
}

template <class E>
std::string_view EnumName(E value) {
    // The first entry wins when two names share a value. The view refers to the characters of the
    // name and not to the temporary array, so names must outlive the call, as string literals do.
    // An empty result tells Write to fall back to the number.
    if constexpr (NamedEnum<E>) {
        for (auto& [v, n] : EnumEntries(E{}))
            if (v == value) return n;
    }
    return {};
}

// ---- codecs ----------------------------------------------------------------------------------

template <>
struct Codec<bool> {
    static void Read(const Json& j, bool& v, ReadContext& ctx) {
        // Numbers are not converted: 0 or 1 is an error and v keeps its value.
        if (!j.is_boolean()) return ctx.Error("expected a boolean");
        v = j.get<bool>();
    }
    static Json Write(const bool& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const Json& j, T& v, ReadContext& ctx) {
        // True for signed and unsigned storage alike but false for 3.0, so a count written with a
        // decimal point is refused.
        if (!j.is_number_integer()) return ctx.Error("expected an integer");
        if constexpr (std::is_signed_v<T>) {
            // Numbers past int64's range arrive unsigned; reading them signed would wrap.
            if (j.is_number_unsigned() &&
                j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return ctx.Error("integer out of range");
            // The range test runs on the 64-bit value, before narrowing: 300 for an int8_t is
            // above 127 and is refused, where a direct cast would wrap it to 44.
            auto x = j.get<std::int64_t>();
            if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max())
                return ctx.Error("integer out of range");
            v = static_cast<T>(x);
        } else {
            // A non-negative number may be held signed or unsigned depending on how the Json was
            // made, so both are let through. The signed read happens only when the storage is
            // signed.
            if (j.is_number_unsigned() || j.get<std::int64_t>() >= 0) {
                auto x = j.get<std::uint64_t>();
                if (x > std::numeric_limits<T>::max()) return ctx.Error("integer out of range");
                v = static_cast<T>(x);
            } else {
                return ctx.Error("expected a non-negative integer");
            }
        }
    }
    static Json Write(const T& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const Json& j, T& v, ReadContext& ctx) {
        // Integers pass as well, so 2 and 2.0 read alike.
        if (!j.is_number()) return ctx.Error("expected a number");
        v = j.get<T>();
    }
    static Json Write(const T& v) { return v; }
};

template <>
struct Codec<std::string> {
    static void Read(const Json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    // Turns one number or name into the underlying value. On false the error has been reported and
    // out may already hold the rejected number, so callers use out only after true.
    static bool ReadOne(const Json& j, U& out, ReadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<U>(j.get<std::int64_t>());
            // A number must name one of the values; flags may combine any bits.
            if constexpr (NamedEnum<E>) {
                if (IsFlagEnum<E>()) return true;
                // The second comparison catches narrowing: with an 8-bit underlying type 257
                // becomes 1 and would match an entry of value 1, but 1 differs from 257 and the
                // number is refused.
                for (auto& [v, n] : EnumEntries(E{}))
                    if (static_cast<U>(v) == out && static_cast<std::int64_t>(out) == j.get<std::int64_t>())
                        return true;
                ctx.Error(fmt::format("unknown value {}, expected one of {}", j.dump(), Names()));
                return false;
            }
            return true;
        }
        // Names must match exactly, letter case included. An enum without EnumEntries takes
        // integers only.
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                auto s = j.get<std::string>();
                for (auto& [v, n] : EnumEntries(E{}))
                    if (s == n) {
                        out = static_cast<U>(v);
                        return true;
                    }
                ctx.Error(fmt::format("unknown value '{}', expected one of {}", s, Names()));
                return false;
            }
        }
        ctx.Error(NamedEnum<E> ? fmt::format("expected one of {}", Names())
                               : std::string("expected an integer"));
        return false;
    }
    static void Read(const Json& j, E& v, ReadContext& ctx) {
        U out{};
        // The elements are combined with or: names standing for 1 and 4 give 5, and an empty array
        // gives 0. v is assigned after the last element, so one bad element leaves it as it was.
        if (IsFlagEnum<E>() && j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) {
                ReadContext::Scope s(ctx, std::to_string(i));
                U one{};
                if (!ReadOne(j[i], one, ctx)) return;
                out = static_cast<U>(out | one);
            }
            v = static_cast<E>(out);
            return;
        }
        if (ReadOne(j, out, ctx)) v = static_cast<E>(out);
    }
    static Json Write(const E& v) {
        if constexpr (NamedEnum<E>) {
            auto n = EnumName(v);
            // A mix of flags that has no entry of its own finds no name and is written as its
            // number, which ReadOne accepts for flag enums.
            if (!n.empty()) return std::string(n);
        }
        return static_cast<std::int64_t>(static_cast<U>(v));
    }
    static std::string Names() {
        std::string out;
        if constexpr (NamedEnum<E>) {
            for (auto& [v, n] : EnumEntries(E{})) {
                if (!out.empty()) out += ", ";
                out += fmt::format("'{}'", n);
            }
        }
        return out;
    }
};

// Vectors: [x, y, z] or {"x": …, "y": …, "z": …}.
template <int N>
struct VectorCodec {
    // Works on a bare float array so that one body serves each N up to 4. Values are gathered in
    // tmp and copied at the end, so a failure halfway leaves out untouched.
    static bool Read(const Json& j, float* out, ReadContext& ctx) {
        static const char* keys[] = {"x", "y", "z", "w"};
        // out holds just N floats; the conditions keep the places beyond N from being read.
        float tmp[4] = {out[0], N > 1 ? out[1] : 0.f, N > 2 ? out[2] : 0.f, N > 3 ? out[3] : 0.f};
        if (j.is_array() && j.size() == N) {
            for (int i = 0; i < N; ++i) {
                if (!j[static_cast<std::size_t>(i)].is_number()) {
                    ctx.Error(fmt::format("expected an array of {} numbers", N));
                    return false;
                }
                tmp[i] = j[static_cast<std::size_t>(i)].get<float>();
            }
        } else if (j.is_object()) {
            for (auto& [k, val] : j.items()) {
                int idx = -1;
                for (int i = 0; i < N; ++i)
                    if (k == keys[i]) idx = i;
                // Keys past N count as unknown: with N = 2, "z" is not found and the whole value
                // is refused.
                if (idx < 0 || !val.is_number()) {
                    ctx.Error(fmt::format("expected an array of {} numbers", N));
                    return false;
                }
                tmp[idx] = val.template get<float>();
            }
        } else {
            ctx.Error(fmt::format("expected an array of {} numbers", N));
            return false;
        }
        for (int i = 0; i < N; ++i) out[i] = tmp[i];
        return true;
    }
};

template <int N>
struct Codec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& j, V& v, ReadContext& ctx) {
        float tmp[N];
        // The current components go in first because the object form may name only some: {"y": 5}
        // read into (1, 2, 3) gives (1, 5, 3).
        for (int i = 0; i < N; ++i) tmp[i] = v[i];
        if (VectorCodec<N>::Read(j, tmp, ctx))
            for (int i = 0; i < N; ++i) v[i] = tmp[i];
    }
    static Json Write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};

// Rotations: Euler angles in degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct Codec<glm::quat> {
    static void Read(const Json& j, glm::quat& q, ReadContext& ctx);
    // Four numbers with w last; the glm::quat constructor takes w first, so the components are
    // picked by name.
    static Json Write(const glm::quat& q) { return Json::array({q.x, q.y, q.z, q.w}); }
};

// Colours: "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] in 0..1.
template <>
struct Codec<Color> {
    static void Read(const Json& j, Color& c, ReadContext& ctx);
    // Written as numbers rather than hex text, which would round each channel to eight bits.
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// Layer masks: an integer bit mask or an array of layer numbers.
template <>
struct Codec<LayerMask> {
    static void Read(const Json& j, LayerMask& m, ReadContext& ctx);
    static Json Write(const LayerMask& m) { return m.value; }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected an array");
        // Elements are read into fresh objects, so nothing of the old v is merged in. The size is
        // fixed up front and must stay so: a Ref element leaves its address with a deferred
        // lookup, and the move at the end hands over the same buffer, which keeps that address
        // valid.
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope s(ctx, std::to_string(i));
            Codec<T>::Read(j[i], out[i], ctx);
        }
        v = std::move(out);
    }
    static Json Write(const std::vector<T>& v) {
        // An explicit array makes an empty vector write [] and not null, which Read would refuse.
        Json a = Json::array();
        for (const auto& x : v) a.push_back(Codec<T>::Write(x));
        return a;
    }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
    // Reads straight into v, unlike the vector codec: when a later element fails, the earlier ones
    // have already been replaced.
    static void Read(const Json& j, std::array<T, N>& v, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            return ctx.Error(fmt::format("expected an array of {} values", N));
        for (std::size_t i = 0; i < N; ++i) {
            ReadContext::Scope s(ctx, std::to_string(i));
            Codec<T>::Read(j[i], v[i], ctx);
        }
    }
    static Json Write(const std::array<T, N>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(Codec<T>::Write(x));
        return a;
    }
};

// Maps: a JSON object; integer keys are written as their decimal text.
template <class K, class V>
struct Codec<std::map<K, V>> {
    static_assert(std::is_same_v<K, std::string> || (std::is_integral_v<K> && !std::is_same_v<K, bool>),
                  "map keys are strings or integers");
    static void Read(const Json& j, std::map<K, V>& m, ReadContext& ctx) {
        if (!j.is_object()) return ctx.Error("expected an object");
        // Filled on the side, so returning on a bad key leaves m as it was.
        std::map<K, V> out;
        for (auto& [k, val] : j.items()) {
            ReadContext::Scope s(ctx, k);
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = k;
            } else {
                // stoll stops at the first character it cannot use and stores in used how far it
                // got: "12a" gives 2 of 3 characters and is refused. Text without a number, or one
                // too large for long long, throws and ends in the same error through used = 0.
                std::size_t used = 0;
                long long x = 0;
                try {
                    x = std::stoll(k, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used == 0 || used != k.size())
                    return ctx.Error(fmt::format("key '{}' is not an integer", k));
                if (x < static_cast<long long>(std::numeric_limits<K>::min()) ||
                    x > static_cast<long long>(std::numeric_limits<K>::max()))
                    return ctx.Error(fmt::format("key '{}' is out of range", k));
                key = static_cast<K>(x);
            }
            V v{};
            Codec<V>::Read(val, v, ctx);
            // emplace keeps the first of two equal keys: "07" and "7" are separate in JSON but
            // both parse to 7, and "07" comes first in the sorted order of items().
            out.emplace(std::move(key), std::move(v));
        }
        m = std::move(out);
    }
    static Json Write(const std::map<K, V>& m) {
        Json o = Json::object();
        for (const auto& [k, v] : m) {
            if constexpr (std::is_same_v<K, std::string>)
                o[k] = Codec<V>::Write(v);
            else
                o[std::to_string(k)] = Codec<V>::Write(v);
        }
        return o;
    }
};

// Plain records with their own Describe: a JSON object of their fields.
template <class T>
struct Codec<
    T, std::enable_if_t<Described<T> && !std::is_base_of_v<Component, T> && !std::is_base_of_v<Asset, T>>> {
    // Components and assets are kept out even when they have a Describe, so a member holding one
    // by value does not match this codec; Ref and const pointers to assets have codecs of their
    // own.
    static void Read(const Json& j, T& v, ReadContext& ctx) { ReadRecord(j, v, ctx); }
    static Json Write(const T& v) { return WriteRecord(v); }
};

// References to objects and components of the same file: the object's path ("Canvas/HUD").
SceneObject* ResolveObjectPath(const std::string& path, ReadContext& ctx);
Component* FindComponentOf(SceneObject& object, const std::function<bool(Component*)>& matches);

template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& ref, ReadContext& ctx) {
        if (j.is_null()) {
            ref.Reset();
            return;
        }
        if (!j.is_string()) return ctx.Error("expected an object path or null");
        std::string path = j.get<std::string>();
        // The lookup is queued because the named object may come later in the same file. ref is
        // captured by reference, so whatever holds it must stay at its address until the queue has
        // run; path is a local and is copied.
        ctx.Defer([&ref, path](ReadContext& c) {
            SceneObject* o = ResolveObjectPath(path, c);
            // An unresolved path leaves ref as it was; c was passed along for the report.
            if (!o) return;
            if constexpr (std::is_same_v<T, SceneObject>) {
                ref = o;
            } else {
                // The path names only the object, and T selects the component on it. The cast also
                // matches derived classes, so a reference to a base type accepts any component
                // derived from it.
                Component* found =
                    FindComponentOf(*o, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
                if (!found)
                    return c.Error(fmt::format("object '{}' has no component of type {}", path,
                                               DemangledName(typeid(T))));
                ref = dynamic_cast<T*>(found);
            }
        });
    }
    static Json Write(const Ref<T>&) { return nullptr; }
};

// References to assets: a path relative to content/, or the asset written inline.
const Asset* LoadAssetForField(const Json& j, const std::type_info& type, ReadContext& ctx,
                               const std::function<bool(const Asset*)>& isType);

template <class T>
struct Codec<const T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void Read(const Json& j, const T*& p, ReadContext& ctx) {
        if (j.is_null()) {
            p = nullptr;
            return;
        }
        // The loader is not a template and cannot name T, so it gets the type_info and a predicate
        // that tests the asset's real type.
        const Asset* a = LoadAssetForField(
            j, typeid(T), ctx, [](const Asset* x) { return dynamic_cast<const T*>(x) != nullptr; });
        // A failed load keeps the old pointer, whereas a JSON null clears it.
        if (a) p = dynamic_cast<const T*>(a);
    }
    static Json Write(const T* p) { return p ? Json(p->AssetPath()) : Json(nullptr); }
};

}  // namespace engine
