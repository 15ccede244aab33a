#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class VirtualCamera;

// Sits on the real camera's object and films through the live virtual camera: every frame, in
// the camera phase, it picks the live one (see VirtualCamera) and puts its object's pose and,
// when the object has a Camera, the lens on the real camera. When the live camera changes it
// blends from where the real camera is to the new one (also when the old one was destroyed: the
// override then gets no `from`); the first camera it ever shows, and any camera that follows a
// moment with none live, is taken at once.
//
// The blend is the pair's entry in customBlends (an exact pair first, then "any to this", then
// "this to any"), else defaultBlend; then blendOverride, when set, is asked at the start of
// every blend and its answer is used. Blends run on scaled time (they stop while the time
// scale is 0) unless ignoreTimeScale is set. The frame a blend starts shows its beginning.
class CameraBrain : public Component {
public:
    using BlendOverride = std::function<CameraBlend(const VirtualCamera* from, const VirtualCamera* to,
                                                    const CameraBlend& defaultBlend, const Object* owner)>;
    // Process-wide, as every brain consults it; it stays set until replaced or cleared.
    static inline BlendOverride blendOverride;

    CameraBlend defaultBlend;
    std::vector<CameraBlendPair> customBlends;
    bool ignoreTimeScale = false;

    // The virtual camera shown now (the one blended to while blending), or none.
    VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
    bool IsBlending() const { return blending_; }
    // The blend in progress (meaningful while IsBlending()).
    const CameraBlend& ActiveBlend() const { return blend_; }
    // The blend the brain would use between these two cameras before the override is asked.
    CameraBlend LookupBlend(const VirtualCamera* from, const VirtualCamera* to) const;

    // One brain step; the camera system calls it in the camera phase.
    void UpdateBrain();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<CameraBrain>& f) {
        f.Add("defaultBlend", &CameraBrain::defaultBlend)
            .Add("customBlends", &CameraBrain::customBlends)
            .Add("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
    }

private:
    struct Pose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        LensSettings lens;
    };
    Pose CurrentPose() const;
    static Pose PoseOf(const VirtualCamera& v);
    void Apply(const Pose& pose);

    Ref<VirtualCamera> active_;
    bool showing_ = false;  // a live camera was shown at the last step
    bool blending_ = false;
    CameraBlend blend_;
    float elapsed_ = 0.f;
    Pose from_;
};

}  // namespace engine
