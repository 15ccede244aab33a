#pragma once
#include <cstdint>

namespace engine {

// A dense table of object lives for holders that check many of them every frame (tweens): each
// object takes a slot, and a handle stays alive while its slot keeps the generation it was given.
// Checking reads four bytes from one array instead of a token of its own per object. The engine
// runs on one thread; the table lives for the whole process and is never torn down, so objects
// freed during exit still find it.
class LifeSlots {
public:
    struct Handle {
        std::uint32_t slot = kNone;
        std::uint32_t generation = 0;
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    static Handle Acquire();
    // Ends the life; a second release of the same handle does nothing.
    static void Release(const Handle& h);
    // An empty handle (no object to outlive) reads alive.
    static bool Alive(const Handle& h) { return h.slot == kNone || generations_[h.slot] == h.generation; }

private:
    static void Grow();

    static inline std::uint32_t* generations_ = nullptr;
    static inline std::uint32_t* nextFree_ = nullptr;  // free slots, linked
    static inline std::uint32_t freeHead_ = kNone;
    static inline std::uint32_t size_ = 0;
    static inline std::uint32_t capacity_ = 0;
};

}  // namespace engine
