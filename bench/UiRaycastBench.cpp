/*
 * Times single pointer raycasts against a static grid of buttons. The whole tree is built before
 * the loop and no frame is stepped inside it, so an iteration holds only the moving of the point
 * and the query. The grid grows with the square of the argument: 4, 10 and 20 give 16, 100 and 400
 * buttons.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// A screen of n × n buttons, each with a label, under two levels of panels.
static void BM_UiRaycast(benchmark::State& state) {
    engine::Host host;
    const int n = static_cast<int>(state.range(0));
    auto* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::CreateObject("Panel", canvas);
    engine::RectTransform::Of(*panel).SetAnchors({0, 0}, {1, 1});
    panel->AddComponent<engine::Image>();
    auto* inner = engine::CreateObject("Inner", panel);
    engine::RectTransform::Of(*inner).SetAnchors({0, 0}, {1, 1});
    // The grid fills a 1080 by 1920 area. For n = 10 a cell is 108 by 192, a button 97.2 by 172.8,
    // and the first button sits at (54, 96), which leaves gaps where a ray can miss the buttons.
    glm::vec2 cell(1080.f / static_cast<float>(n), 1920.f / static_cast<float>(n));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            auto* b = engine::CreateObject("Button", inner);
            auto& rt = engine::RectTransform::Of(*b);
            rt.SetAnchors({0, 0}, {0, 0});
            rt.SetSizeDelta(cell * 0.9f);
            rt.SetAnchoredPosition(cell * (glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f));
            b->AddComponent<engine::Image>();
            b->AddComponent<engine::Button>();
            auto* label = engine::CreateObject("Label", b);
            engine::RectTransform::Of(*label).SetSizeDelta(cell * 0.5f);
            label->AddComponent<engine::Text>()->SetRaycastTarget(false);
        }
    }
    auto& es = engine::EventSystem::Current();
    float t = 0.f;
    for (auto _ : state) {
        // The point moves by 7.3 in x and 12.41 in y per iteration and wraps at different times (x
        // after 148 steps, y after 155), so successive passes take different lines across the
        // grid.
        t += 7.3f;
        glm::vec2 p(std::fmod(t, 1080.f), std::fmod(t * 1.7f, 1920.f));
        benchmark::DoNotOptimize(es.Raycast(p));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UiRaycast)->Arg(4)->Arg(10)->Arg(20);
