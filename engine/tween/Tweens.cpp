/*
 * Builds the node for each kind of tween, binds it to its target and hands it to the current
 * host's tween manager, which drives it from then on. The returned handle shares the node with the
 * manager. Transform shortcuts go through Bind and Start, while the by-key calls pass straight to
 * the manager.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/tween/ChannelTween.h"
#include "engine/tween/SequenceNode.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
TweenManager& Manager() {
    return Host::Current().System<TweenManager>();
}
}  // namespace

Tween Tweens::Start(std::shared_ptr<TweenNode> node, const TweenTarget& target) {
    node->SetTarget(target.key, target.life);
    // The manager takes its copy of the pointer first; moving node into the handle earlier would
    // leave a null one here.
    Manager().Add(node);
    return Tween(std::move(node));
}

// The meaning of end depends on kind: three-component values fill xyz with w at 0, a single axis
// sits in x even for LocalY and LocalZ, and rotations are packed by FromQuat.
Tween Tweens::Channel(Transform& t, TweenChannel kind, glm::vec4 end, float duration) {
    return Bind(std::make_shared<ChannelTween>(t, kind, end, duration), t);
}

Tween Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return Channel(t, TweenChannel::Position, glm::vec4(end, 0.f), duration);
}

Tween Tweens::LocalMove(Transform& t, glm::vec3 end, float duration) {
    return Channel(t, TweenChannel::LocalPosition, glm::vec4(end, 0.f), duration);
}

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return Channel(t, TweenChannel::LocalX, glm::vec4(end, 0.f, 0.f, 0.f), duration);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return Channel(t, TweenChannel::LocalY, glm::vec4(end, 0.f, 0.f, 0.f), duration);
}

Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return Channel(t, TweenChannel::LocalZ, glm::vec4(end, 0.f, 0.f, 0.f), duration);
}

Tween Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return Channel(t, TweenChannel::LocalScale, glm::vec4(end, 0.f), duration);
}

Tween Tweens::Scale(Transform& t, float uniformEnd, float duration) {
    return Scale(t, glm::vec3(uniformEnd), duration);
}

Tween Tweens::Rotate(Transform& t, glm::vec3 endDegrees, float duration) {
    // glm builds the quaternion from radians. Whole turns are lost in it: from 0, an end of 370
    // degrees turns by 10.
    return Channel(t, TweenChannel::Rotation, ChannelTween::FromQuat(glm::quat(glm::radians(endDegrees))),
                   duration);
}

Tween Tweens::LocalRotate(Transform& t, glm::vec3 endDegrees, float duration) {
    return Channel(t, TweenChannel::LocalRotation,
                   ChannelTween::FromQuat(glm::quat(glm::radians(endDegrees))), duration);
}

Tween Tweens::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Bind(std::make_shared<ChannelTween>(t, punch, duration, vibrato, elasticity), t);
}

Tween Tweens::TimeScale(float end, float duration) {
    Tween tween =
        To([] { return Time::TimeScale(); }, [](const float& s) { Time::SetTimeScale(s); }, end, duration);
    // On scaled time, a tween from 0 up to 1 would get no time to move and stay at 0.
    tween.SetUpdate(true);
    return tween;
}

Tween Tweens::Bind(std::shared_ptr<TweenNode> node, const Transform& target) {
    return Start(std::move(node), TweenTarget::Of(target));
}

Sequence Tweens::NewSequence() {
    auto node = std::make_shared<SequenceNode>();
    // Added without Start, so the sequence has no target key until one is set on it.
    Manager().Add(node);
    return Sequence(std::move(node));
}

// Callers get key from TweenTarget::Of, as Bind does, so the same object yields the same key.
int Tweens::KillKey(const void* key, bool complete) {
    return Manager().Kill(key, complete);
}
int Tweens::CompleteKey(const void* key) {
    return Manager().Complete(key);
}
int Tweens::RewindKey(const void* key) {
    return Manager().Rewind(key);
}
bool Tweens::IsTweeningKey(const void* key) {
    return Manager().IsTweening(key);
}
void Tweens::KillAll(bool complete) {
    Manager().KillAll(complete);
}
int Tweens::ActiveCount() {
    return Manager().ActiveCount();
}

}  // namespace engine
