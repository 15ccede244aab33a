/*
 * Compares the tween library with a hand-written loop. Each benchmark fills a host with objects
 * outside the timed part and then times one 1/60 s step per iteration. The mixed benchmark spreads
 * its objects over three kinds of tween, while the other two use the same object counts and the
 * same spread of durations, so their results can be set side by side. Throughput is reported in
 * tweened objects per second of benchmark time.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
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
                // Every branch sets loops, because a tween that ended during the run would make
                // later iterations cheaper than the first.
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
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(2000)->Arg(32000);

// 32,000 loose scale tweens looping back and forth, through the tween library.
static void BM_ScaleTweens(benchmark::State& state) {
    engine::Host host;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::CreateObject("o")->transform();
        // Durations run from 0.5 s (i = 0) to 0.999 s (i = 499) and then repeat, so the tweens
        // don't all turn round on the same frame.
        engine::Tweens::Scale(t, 2.f, 0.5f + 0.001f * static_cast<float>(i % 500))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) host.Step(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScaleTweens)->Arg(1000)->Arg(4000)->Arg(32000);

// The floor: the same timing, easing and scale writes, written as a plain loop over an array.
static void BM_ScaleTweensPlain(benchmark::State& state) {
    engine::Host host;
    const int count = static_cast<int>(state.range(0));
    struct Plain {
        engine::Transform* target;
        double position, duration;
        glm::vec3 start, end;
    };
    std::vector<Plain> tweens;
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::CreateObject("o")->transform();
        tweens.push_back({&t, 0.0, 0.5 + 0.001 * (i % 500), t.LocalScale(), glm::vec3(2.f)});
    }
    for (auto _ : state) {
        // The host still steps here, so its own frame cost is in both results, and the step comes
        // first because the delta time read next belongs to it.
        host.Step(1.f / 60.f);
        const double dt = engine::Time::DeltaTime();
        for (Plain& p : tweens) {
            p.position += dt;
            // Whole loops done so far; position itself is never wrapped. With a duration of 0.5
            // and a position of 0.8, loop is 1 and progress is (0.8 - 0.5) / 0.5 = 0.6; loop 1 is
            // odd and runs backwards, so progress becomes 0.4.
            const double loop = std::floor(p.position / p.duration);
            float progress = static_cast<float>((p.position - loop * p.duration) / p.duration);
            if (static_cast<long long>(loop) % 2 == 1) progress = 1.f - progress;
            const float eased =
                engine::EvaluateEase(engine::Ease::OutQuad, progress, engine::kDefaultOvershoot);
            p.target->SetLocalScale(p.start + (p.end - p.start) * eased);
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ScaleTweensPlain)->Arg(1000)->Arg(4000)->Arg(32000);
