#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Skirmora {

// A hole transition: StartCutout shows the hole at full size, shrinks it shut, keeps it shut
// for a while and opens it again, all on real time, calling back when shut and when open.
class CutoutEffect : public engine::Component {
public:
    engine::Ref<engine::Image> imgCutout;
    float closeDuration = 0.3f;
    float openDuration = 0.3f;
    glm::vec2 imgCutoutSize{2000.f, 2000.f};

    std::function<void()> OnCloseComplete;
    std::function<void()> OnOpenComplete;

    void StartCutout(float stayClosedDuration = 0.f, std::function<void()> OnCloseCompleteAction = {},
                     std::function<void()> OnOpenCompleteAction = {});
    float CurrentStayClosedDuration() const { return currentStayClosedDuration; }

    void Start() override;

    static void Describe(engine::Fields<CutoutEffect>& f) {
        f.Add("imgCutout", &CutoutEffect::imgCutout)
            .Add("closeDuration", &CutoutEffect::closeDuration)
            .Add("openDuration", &CutoutEffect::openDuration)
            .Add("imgCutoutSize", &CutoutEffect::imgCutoutSize);
    }

private:
    void Close();
    void Open();

    float currentStayClosedDuration = 0.f;
    glm::vec2 startImgCutoutSize{0.f};
};

}  // namespace Skirmora
