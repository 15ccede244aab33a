#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/TweenNode.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// A tween of one transform property, named by its channel rather than by a getter and setter, so
// that the tween manager can step it in place: from the value the property has when the tween
// starts to a fixed end value, or (punch) around the start value.
class ChannelTween final : public TweenNode {
public:
    // end holds a vector in x, y, z, a rotation as x, y, z, w, a single axis in x.
    ChannelTween(Transform& target, TweenChannel kind, glm::vec4 end, float duration);
    ChannelTween(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity);

    static glm::vec4 FromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
    static glm::quat ToQuat(const glm::vec4& v) { return {v.w, v.x, v.y, v.z}; }

    // Takes the start value from the target.
    static void Read(TweenChannelData& c) {
        Transform& t = *c.target;
        switch (c.kind) {
            case TweenChannel::LocalScale:
            case TweenChannel::PunchScale:
                c.start = glm::vec4(t.LocalScale(), 0.f);
                break;
            case TweenChannel::LocalPosition:
                c.start = glm::vec4(t.LocalPosition(), 0.f);
                break;
            case TweenChannel::Position:
                c.start = glm::vec4(t.Position(), 0.f);
                break;
            case TweenChannel::LocalRotation:
                c.start = FromQuat(t.LocalRotation());
                break;
            case TweenChannel::Rotation:
                c.start = FromQuat(t.Rotation());
                break;
            case TweenChannel::LocalX:
            case TweenChannel::LocalY:
            case TweenChannel::LocalZ:
                c.start.x = t.LocalPosition()[Axis(c.kind)];
                break;
            case TweenChannel::Custom:
                break;
        }
    }

    // Shows the value at an eased factor.
    static void Write(const TweenChannelData& c, float eased) {
        Transform& t = *c.target;
        switch (c.kind) {
            case TweenChannel::LocalScale:
                t.SetLocalScale(TweenLerp(glm::vec3(c.start), glm::vec3(c.end), eased));
                break;
            case TweenChannel::LocalPosition:
                t.SetLocalPosition(TweenLerp(glm::vec3(c.start), glm::vec3(c.end), eased));
                break;
            case TweenChannel::Position:
                t.SetPosition(TweenLerp(glm::vec3(c.start), glm::vec3(c.end), eased));
                break;
            case TweenChannel::LocalRotation:
                t.SetLocalRotation(TweenLerp(ToQuat(c.start), ToQuat(c.end), eased));
                break;
            case TweenChannel::Rotation:
                t.SetRotation(TweenLerp(ToQuat(c.start), ToQuat(c.end), eased));
                break;
            case TweenChannel::LocalX:
            case TweenChannel::LocalY:
            case TweenChannel::LocalZ: {
                // The other axes keep whatever they have at each step.
                glm::vec3 p = t.LocalPosition();
                p[Axis(c.kind)] = TweenLerp(c.start.x, c.end.x, eased);
                t.SetLocalPosition(p);
                break;
            }
            case TweenChannel::PunchScale:
                t.SetLocalScale(glm::vec3(c.start) +
                                PunchOffset(glm::vec3(c.end), c.vibrato, c.elasticity, eased));
                break;
            case TweenChannel::Custom:
                break;
        }
    }

protected:
    void Startup() override { Read(Channel()); }
    void ApplyFactor(float eased) override { Write(Channel(), eased); }

private:
    static int Axis(TweenChannel kind) {
        return kind == TweenChannel::LocalX ? 0 : kind == TweenChannel::LocalY ? 1 : 2;
    }
};

}  // namespace engine
