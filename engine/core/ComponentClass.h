#pragma once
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
            const std::uint32_t id = IdOf(*c);
            if (id >= known.size()) known.resize(id + 1, 0);
            std::int8_t& is = known[id];
            if (is == 0) is = dynamic_cast<T*>(c) ? 1 : -1;
            if (is < 0) return nullptr;
            if constexpr (requires { static_cast<T*>(c); })
                return static_cast<T*>(c);
            else
                return dynamic_cast<T*>(c);  // an interface: a cross-cast, made only on a match
        }
    }

private:
    static std::uint32_t Assign(const std::type_info& type);
    // Per T, per concrete class number: 0 not yet known, 1 a T, -1 not.
    template <class T>
    static std::vector<std::int8_t>& Known() {
        static std::vector<std::int8_t> known;
        return known;
    }
};

}  // namespace engine
