/*
 * Computes world poses from local ones on demand and keeps the results. Each bit of kept_ marks
 * one stored world value, and a read that finds its bit unset asks the parent, which then keeps a
 * value too. Writes of the local pose end in Changed, which drops the kept values here and in the
 * children that hold some. World setters convert into the parent's space and then write the local
 * value.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

// Cleared before going down. A child that keeps nothing is skipped with all below it, and its
// version does not move.
void Transform::Forget() {
    kept_ = 0;
    for (Transform* c : children_)
        if (c->kept_ != 0) c->Changed();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    Write(localRotation_, glm::quat(glm::radians(degrees)));
}
glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRotation_));
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    if (!(kept_ & kMatrix)) {
        // translate * rotate * scale, written out: the rotation's columns scaled, then the offset.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.f), glm::vec4(r[1] * localScale_.y, 0.f),
                        glm::vec4(r[2] * localScale_.z, 0.f), glm::vec4(localPosition_, 1.f));
        // The parent's matrix stands on the left, so a point takes the local pose first and the
        // parent's after it.
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        kept_ |= kMatrix;
    }
    return world_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    if (!(kept_ & kInverse)) {
        inverse_ = glm::inverse(LocalToWorldMatrix());
        kept_ |= kInverse;
    }
    return inverse_;
}

glm::vec3 Transform::Position() const {
    if (!(kept_ & kPosition)) {
        // Uses the parent's matrix but not this transform's own, so a root needs no matrix at all.
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        kept_ |= kPosition;
    }
    return worldPosition_;
}

glm::quat Transform::Rotation() const {
    if (!(kept_ & kRotation)) {
        worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        kept_ |= kRotation;
    }
    return worldRotation_;
}

// Multiplies scales axis by axis and ignores rotation. Under a parent scaled (2,1,1), a child of
// scale 1 turned 90 degrees about z still reports (2,1,1), though it is really stretched along its
// own y.
glm::vec3 Transform::LossyScale() const {
    if (!(kept_ & kScale)) {
        worldScale_ = parent_ ? parent_->LossyScale() * localScale_ : localScale_;
        kept_ |= kScale;
    }
    return worldScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    Write(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    // Undoes Rotation(), where world is parent * local, so the inverse has to stand on the left.
    Write(localRotation_, parent_ ? glm::inverse(parent_->Rotation()) * world : world);
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
    glm::vec3 dir = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction to normalize, so the
    // rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    // The left-handed form turns +z to the target, which matches Forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose and the scene both depend on the old parent, so they are read before
    // detaching.
    glm::vec3 pos = Position();
    glm::quat rot = Rotation();
    glm::vec3 scale = LossyScale();
    Scene* scene = owner_.GetScene();
    owner_.DetachFromParent();
    parent_ = parent;
    owner_.AttachToParent(scene);
    // The kept world values came from the old parent. Dropping them comes before the setters
    // below, and is all that happens when the local pose is to stay.
    Changed();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        glm::vec3 ps = parent_ ? parent_->LossyScale() : glm::vec3(1.f);
        // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent has
        // 0, the world scale is taken as it is, which avoids the division.
        localScale_ = glm::vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                                ps.z != 0 ? scale.z / ps.z : scale.z);
        // The scale was assigned without Write, so the change has to be announced here.
        Changed();
    }
}

Transform* Transform::Find(const std::string& path) const {
    if (path.empty() || path == ".") return const_cast<Transform*>(this);
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        // "A/B/C" looks for child A, then for "B/C" below it. Only the first child named A is
        // followed, even if a later one holds the rest.
        if (c->owner_.Name() == head) return slash == std::string::npos ? c : c->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.RootIndex();
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal: among three siblings two remain, so index 5 becomes 2, the last
    // place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    // The order of children decides which one a search below an object finds first.
    ++SceneObject::structureChanges_;
}

}  // namespace engine
