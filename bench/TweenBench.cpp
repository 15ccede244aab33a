#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"

// One frame of many running tweens: loose scale tweens, punches and small sequences.
static void BM_TweenFrame(benchmark::State& state) {
    engine::Host host;
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < count; ++i) transforms.push_back(&engine::CreateObject("o")->transform());
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = *transforms[i];
        switch (i % 3) {
            case 0:
                engine::Tweens::Scale(t, 2.f, 1.f).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            case 1:
                engine::Tweens::PunchScale(t, glm::vec3(0.2f), 0.5f).SetLoops(-1);
                break;
            default: {
                engine::Sequence s = engine::Tweens::NewSequence();
                s.Append(engine::Tweens::LocalMoveX(t, 1.f, 0.3f))
                    .Join(engine::Tweens::Scale(t, 0.5f, 0.2f))
                    .AppendCallback([] {})
                    .SetLoops(-1, engine::LoopType::Restart);
            }
        }
    }
    for (auto _ : state) host.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(2000);
