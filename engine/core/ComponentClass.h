#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// A small number for each concrete component class, and the casts that use it: whether a
// component is a T is worked out once per (T, concrete class) with dynamic_cast and kept, so
// looking components up by type costs a table read, not a walk of the class hierarchy.
class ComponentClass {
public:
    // The number of the class of c (the most derived one), given on first sight.
    static std::uint32_t IdOf(const Component& c);

    // c as a T, or nullptr.
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (std::is_same_v<T, Component>) {
            return c;
        } else {
            std::vector<std::int8_t>& known = Known<T>();
            const std::uint32_t id = KnownId(*c);
            if (id >= known.size()) known.resize(id + 1, 0);
            std::int8_t& is = known[id];
            if (is == 0) is = dynamic_cast<T*>(c) ? 1 : -1;
            if (is < 0) return nullptr;
            if constexpr (requires { static_cast<T*>(c); }) {
                return static_cast<T*>(c);
            } else {
                // An interface: a cross-cast. Within one concrete class the interface lies at one
                // distance from the component, so the cast is made once and the distance kept.
                std::vector<std::ptrdiff_t>& offsets = Offsets<T>();
                if (id >= offsets.size()) offsets.resize(id + 1, kUnknown);
                std::ptrdiff_t& offset = offsets[id];
                if (offset == kUnknown)
                    offset = reinterpret_cast<char*>(dynamic_cast<T*>(c)) - reinterpret_cast<char*>(c);
                return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
            }
        }
    }

private:
    static std::uint32_t Assign(const std::type_info& type);
    // IdOf without a call once the number is given; a template so that it compiles where
    // Component is complete.
    template <class C>
    static std::uint32_t KnownId(const C& c) {
        return c.typeId_ != 0 ? c.typeId_ : IdOf(c);
    }
    // Per T, per concrete class number: 0 not yet known, 1 a T, -1 not.
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    // Per interface T, per concrete class number: where the T lies from the component.
    template <class T>
    static std::vector<std::ptrdiff_t>& Offsets() {
        static std::vector<std::ptrdiff_t> offsets;
        return offsets;
    }
    template <class T>
    static std::vector<std::int8_t>& Known() {
        static std::vector<std::int8_t> known;
        return known;
    }
};

}  // namespace engine
