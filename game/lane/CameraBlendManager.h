#pragma once
#include <optional>

#include "engine/camera/CameraBlend.h"

namespace engine {
class Object;
class VirtualCamera;
}  // namespace engine

namespace Pathrift {

// A one-time blend for the next camera switch, whoever triggers it. Installs itself as the
// camera brains' blend override when first used; the request is taken by exactly the next
// blend that starts.
class CameraBlendManager {
public:
    CameraBlendManager() = delete;

    // A later request replaces one no blend has taken yet.
    static void SetNextBlend(const engine::CameraBlend& blend);
    static void ClearNextBlend();
    static const std::optional<engine::CameraBlend>& NextBlend() { return nextBlend; }
    // The override hook: the pending request (then emptied), else defaultBlend.
    static engine::CameraBlend GetBlendOverrideDelegate(const engine::VirtualCamera* fromVcam,
                                                        const engine::VirtualCamera* toVcam,
                                                        const engine::CameraBlend& defaultBlend,
                                                        const engine::Object* owner);

    // Program-start state: no request, the hook not installed.
    static void ResetStatics();

private:
    static void EnsureInstalled();

    static inline std::optional<engine::CameraBlend> nextBlend;
    static inline bool installed_ = false;
};

}  // namespace Pathrift
