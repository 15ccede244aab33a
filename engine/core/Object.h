#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/LifeSlots.h"

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point to (scene objects, components).
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t InstanceId() const { return id_; }
    bool Alive() const { return token_->alive; }
    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    // The same life in the dense table, for holders that check many lives every frame.
    LifeSlots::Handle LifeSlot() const { return life_; }

protected:
    void MarkDead() {
        token_->alive = false;
        LifeSlots::Release(life_);
    }

private:
    std::shared_ptr<LifeToken> token_;
    LifeSlots::Handle life_;
    std::uint64_t id_;
};

}  // namespace engine
