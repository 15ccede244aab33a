/*
 * Moves the real camera to the live virtual camera, either at once or by a weighted mix. Each
 * UpdateBrain compares the system's choice with active_; a change starts a blend or jumps, and
 * later steps advance elapsed_ until the duration is reached. The target pose is read anew at each
 * step, so a blend follows a moving virtual camera, while its starting pose in from_ stays fixed.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

CameraBlend CameraBrain::LookupBlend(const VirtualCamera* from, const VirtualCamera* to) const {
    auto name = [](const VirtualCamera* v) { return v ? v->sceneObject().Name() : std::string(); };
    std::string f = name(from), t = name(to);
    const CameraBlendPair* anyToThis = nullptr;
    const CameraBlendPair* thisToAny = nullptr;
    // An exact pair wins wherever it stands in the list, so the first wildcard of each kind is
    // only remembered until the loop ends. An entry with both names empty matches nothing here,
    // and a null camera can match only the empty side of an entry.
    for (const auto& p : customBlends) {
        bool fromMatches = p.from == f && !f.empty();
        bool toMatches = p.to == t && !t.empty();
        if (fromMatches && toMatches) return p.blend;
        if (p.from.empty() && toMatches && !anyToThis) anyToThis = &p;
        if (fromMatches && p.to.empty() && !thisToAny) thisToAny = &p;
    }
    if (anyToThis) return anyToThis->blend;
    if (thisToAny) return thisToAny->blend;
    return defaultBlend;
}

// Taken from the real camera and not from the previous virtual one, so a blend that interrupts
// another starts from the mixed pose on screen.
CameraBrain::Pose CameraBrain::CurrentPose() const {
    Pose p{transform().Position(), transform().Rotation(), {}};
    if (auto* cam = GetComponent<Camera>()) p.lens = cam->Lens();
    return p;
}

CameraBrain::Pose CameraBrain::PoseOf(const VirtualCamera& v) {
    return {v.transform().Position(), v.transform().Rotation(), v.lens};
}

void CameraBrain::Apply(const Pose& pose) {
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    if (auto* cam = GetComponent<Camera>()) cam->SetLens(pose.lens);
}

void CameraBrain::UpdateBrain() {
    auto& system = sceneObject().GetHost().System<CameraSystem>();
    VirtualCamera* live = system.PickLive();
    VirtualCamera* previous = active_.Get();
    // A camera shown last step that has since been destroyed still counts as shown: the blend
    // starts from the real camera's pose, which needs nothing of the old camera.
    bool wasShowing = showing_;
    showing_ = live != nullptr;
    // The second test matters when the shown camera was destroyed and none is live: both pointers
    // are null, yet the blend state must still be reset.
    if (live != previous || (wasShowing && !previous)) {
        active_ = live;
        blending_ = false;
        if (live && wasShowing) {
            CameraBlend blend = LookupBlend(previous, live);
            if (blendOverride) blend = blendOverride(previous, live, blend, this);
            if (!blend.IsCut()) {
                blending_ = true;
                blend_ = blend;
                elapsed_ = 0.f;
                from_ = CurrentPose();
            }
        }
        // The override may have changed the cameras; show what is live after it.
        live = active_.Get();
        if (!live) return;
        Apply(blending_ ? from_ : PoseOf(*live));
        return;
    }
    if (!live) return;
    Pose target = PoseOf(*live);
    if (blending_) {
        elapsed_ += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // Tested before the weight is computed, so the last step applies the target exactly even
        // if a custom curve does not end at 1.
        if (elapsed_ >= blend_.duration) {
            blending_ = false;
        } else {
            // At 0.5 s of a 2 s blend the progress is 0.25, which EaseInOut turns into a weight of
            // 0.15625.
            float w = blend_.Evaluate(elapsed_ / blend_.duration);
            Apply({glm::mix(from_.position, target.position, w),
                   glm::slerp(from_.rotation, target.rotation, w),
                   LensSettings::Lerp(from_.lens, target.lens, w)});
            return;
        }
    }
    Apply(target);
}

void CameraBrain::OnEnable() {
    sceneObject().GetHost().System<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
    if (auto* s = sceneObject().GetHost().FindSystem<CameraSystem>()) s->Remove(*this);
}

}  // namespace engine
