/*
 * Hands out slots from a free list first and from the end of the arrays otherwise, doubling the
 * arrays when they are full.
 */
#include "engine/core/LifeSlots.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

LifeSlots::Handle LifeSlots::Acquire() {
    std::uint32_t slot = freeHead_;
    if (slot != kNone) {
        freeHead_ = nextFree_[slot];
    } else {
        if (size_ == capacity_) Grow();
        slot = size_++;
        generations_[slot] = 0;
    }
    return {slot, generations_[slot]};
}

void LifeSlots::Release(const Handle& h) {
    if (h.slot == kNone || generations_[h.slot] != h.generation) return;
    // Raising the generation makes every copy of the old handle read dead, even once the slot is
    // reused.
    ++generations_[h.slot];
    nextFree_[h.slot] = freeHead_;
    freeHead_ = h.slot;
}

void LifeSlots::Grow() {
    if (capacity_ == kNone - 1) throw std::length_error("LifeSlots: too many live objects");
    // Halving the bound before doubling avoids overflow: 0 gives 1024, 1024 gives 2048, and the
    // largest result is kNone - 1, so kNone is never a real slot.
    const std::uint32_t capacity =
        std::max<std::uint32_t>(1024, std::min<std::uint32_t>(capacity_, (kNone - 1) / 2) * 2);
    auto* generations = new std::uint32_t[capacity];
    auto* nextFree = new std::uint32_t[capacity];
    std::copy(generations_, generations_ + size_, generations);
    std::copy(nextFree_, nextFree_ + size_, nextFree);
    delete[] generations_;
    delete[] nextFree_;
    generations_ = generations;
    nextFree_ = nextFree;
    capacity_ = capacity;
}

}  // namespace engine
