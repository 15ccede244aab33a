#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

// Hears of the pose changes of the transforms that name it: a transform puts its tag on `changed`
// at its first version change after `epoch` moved on (see Transform::Watch), so a reader that
// moves the epoch on and takes the list learns which of its transforms may have changed since.
struct TransformWatcher {
    std::vector<std::uint32_t> changed;
    std::uint32_t epoch = 1;
};

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return owner_; }

    const glm::vec3& LocalPosition() const { return localPosition_; }
    const glm::quat& LocalRotation() const { return localRotation_; }
    const glm::vec3& LocalScale() const { return localScale_; }
    // Writing the value a transform already holds (bit for bit) changes nothing, so the kept world
    // values below it stay.
    void SetLocalPosition(const glm::vec3& p) { Write(localPosition_, p); }
    void SetLocalRotation(const glm::quat& r) { Write(localRotation_, r); }
    void SetLocalScale(const glm::vec3& s) { Write(localScale_, s); }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});
    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    Transform* Parent() const { return parent_; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Transform* GetChild(std::size_t i) const { return children_.at(i); }
    Transform* Find(const std::string& path) const;  // "A/B/C" below this transform
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    // Changes at the first change of the world pose (this transform, one above it, or its parent)
    // after any world value of this transform was read. So a reader that takes the version after
    // reading the pose knows, while the version stays equal, that the pose it read still holds.
    std::uint64_t Version() const { return version_; }
    // Tells `watcher` of this transform's version changes from now on, under `tag` (nullptr: tell
    // none). One watcher at a time.
    void Watch(TransformWatcher* watcher, std::uint32_t tag) {
        watcher_ = watcher;
        watchTag_ = tag;
        watchEpoch_ = 0;
    }
    TransformWatcher* Watcher() const { return watcher_; }
    // Moves the version on as a pose change does, for a component whose objects below read more
    // than this pose (a rectangle's size): those below that keep a world value move on too.
    void MarkChanged() { Changed(); }
    std::uint32_t WatchTag() const { return watchTag_; }

private:
    friend class SceneObject;
    friend class Host;
    // World values are computed once and kept until this transform or one above it changes.
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kPosition = 16 };
    // Drops the kept world values here and below. A transform keeps a value only while its parent
    // keeps one, so below one that keeps none there is nothing to drop. Inline: every pose write
    // comes through here, most often on a transform that keeps nothing.
    void Changed() {
        ++version_;
        if (watcher_ != nullptr && watchEpoch_ != watcher_->epoch) {
            watchEpoch_ = watcher_->epoch;
            watcher_->changed.push_back(watchTag_);
        }
        if (kept_ != 0) Forget();
    }
    void Forget();
    template <class V>
    void Write(V& field, const V& value) {
        // Compared as words: a call to memcmp costs more than the comparison.
        static_assert(sizeof(V) % sizeof(std::uint32_t) == 0);
        constexpr std::size_t n = sizeof(V) / sizeof(std::uint32_t);
        std::uint32_t was[n], now[n];
        std::memcpy(was, &field, sizeof(V));
        std::memcpy(now, &value, sizeof(V));
        bool same = true;
        for (std::size_t i = 0; i < n; ++i) same = same && was[i] == now[i];
        if (same) return;
        field = value;
        Changed();
    }

    // The local pose, its version and the parent first, together: what a physics sync reads of a
    // moved transform.
    SceneObject& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    std::uint64_t version_ = 0;
    Transform* parent_ = nullptr;
    mutable std::uint8_t kept_ = 0;  // beside the local values: a change writes both
    std::uint32_t watchEpoch_ = 0;   // the watcher's epoch when this transform was last listed
    TransformWatcher* watcher_ = nullptr;
    std::uint32_t watchTag_ = 0;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1.f};
    mutable glm::mat4 inverse_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale_{1.f};
    mutable glm::vec3 worldPosition_{0.f};
};

}  // namespace engine
