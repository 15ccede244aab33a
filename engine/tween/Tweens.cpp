#include "engine/tween/Tweens.h"

#include "engine/core/Host.h"
#include "engine/core/Time.h"
#include "engine/tween/PunchTween.h"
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
    Manager().Add(node);
    return Tween(std::move(node));
}

Tween Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return Bound(
        t, [&t] { return t.Position(); }, [&t](const glm::vec3& v) { t.SetPosition(v); }, end, duration);
}

Tween Tweens::LocalMove(Transform& t, glm::vec3 end, float duration) {
    return Bound(
        t, [&t] { return t.LocalPosition(); }, [&t](const glm::vec3& v) { t.SetLocalPosition(v); }, end,
        duration);
}

namespace {
// One axis of the local position; the other axes keep whatever they have at each step.
template <int Axis>
auto AxisGetter(Transform& t) {
    return [&t] { return t.LocalPosition()[Axis]; };
}
template <int Axis>
auto AxisSetter(Transform& t) {
    return [&t](const float& v) {
        glm::vec3 p = t.LocalPosition();
        p[Axis] = v;
        t.SetLocalPosition(p);
    };
}
}  // namespace

Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return Bound(t, AxisGetter<0>(t), AxisSetter<0>(t), end, duration);
}

Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return Bound(t, AxisGetter<1>(t), AxisSetter<1>(t), end, duration);
}

Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return Bound(t, AxisGetter<2>(t), AxisSetter<2>(t), end, duration);
}

Tween Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return Bound(
        t, [&t] { return t.LocalScale(); }, [&t](const glm::vec3& v) { t.SetLocalScale(v); }, end, duration);
}

Tween Tweens::Scale(Transform& t, float uniformEnd, float duration) {
    return Scale(t, glm::vec3(uniformEnd), duration);
}

Tween Tweens::Rotate(Transform& t, glm::vec3 endDegrees, float duration) {
    return Bound(
        t, [&t] { return t.Rotation(); }, [&t](const glm::quat& q) { t.SetRotation(q); },
        glm::quat(glm::radians(endDegrees)), duration);
}

Tween Tweens::LocalRotate(Transform& t, glm::vec3 endDegrees, float duration) {
    return Bound(
        t, [&t] { return t.LocalRotation(); }, [&t](const glm::quat& q) { t.SetLocalRotation(q); },
        glm::quat(glm::radians(endDegrees)), duration);
}

Tween Tweens::PunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto getter = [&t] { return t.LocalScale(); };
    auto setter = [&t](const glm::vec3& v) { t.SetLocalScale(v); };
    return Start(std::make_shared<PunchTween<decltype(getter), decltype(setter)>>(
                     getter, setter, punch, duration, vibrato, elasticity),
                 TweenTarget::Of(t));
}

Tween Tweens::TimeScale(float end, float duration) {
    Tween tween =
        To([] { return Time::TimeScale(); }, [](const float& s) { Time::SetTimeScale(s); }, end, duration);
    tween.SetUpdate(true);
    return tween;
}

Sequence Tweens::NewSequence() {
    auto node = std::make_shared<SequenceNode>();
    Manager().Add(node);
    return Sequence(std::move(node));
}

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
