/*
 * Numbers objects from 1 and ends each life in both token and slot table; after MarkDead the
 * second release does nothing.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextId = 1;
}

Object::Object() : token_(std::make_shared<LifeToken>()), life_(LifeSlots::Acquire()), id_(nextId++) {}

Object::~Object() {
    token_->alive = false;
    LifeSlots::Release(life_);
}

}  // namespace engine
