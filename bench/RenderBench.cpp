// Milliseconds per frame drawn headless at 1080x1920 (EGL surfaceless, Mesa llvmpipe), and the
// draw calls a frame takes. For the figure on two cores:
//   LP_NUM_THREADS=2 taskset -c 0,1 build/release/bench/RenderBench
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/save/SaveStore.h"
#include "engine/services/HealthBar.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/GameRegistration.h"
#include "game/lane/GameSaveData.h"
#include "game/lane/SaveManager.h"
#include "platform/headless/HeadlessRenderer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Game {
    fs::path saves = fs::temp_directory_path() / ("pathrift-render-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Host> host;

    // At `level` (1 is the tutorial, which hides the health bars).
    explicit Game(int level = 1) {
        fs::remove_all(saves);
        if (level > 1) {
            engine::SaveStore::SetDirectory(saves);
            Pathrift::GameSaveData record;
            record.currentLevel = level;
            engine::SaveStore::Save(Pathrift::SaveManager::saveName, record, Pathrift::SaveManager::fileName);
            engine::SaveStore::SetDirectory({});
        }
        game::RegisterGameTypes();
        game::ResetGameState();
        host = std::make_unique<engine::Host>(engine::Host::Settings{PATHRIFT_CONTENT_DIR, saves, 1});
        host->Scenes().LoadScene("Main");
        host->StepFrames(60);
    }
    ~Game() {
        host.reset();
        fs::remove_all(saves);
    }
    engine::SceneObject* Ui(const std::string& path) const {
        for (engine::SceneObject* root : host->Scenes().GetSceneByName("Main")->Roots())
            if (root->Name() == "Canvas")
                if (engine::Transform* t = root->transform().Find(path)) return &t->sceneObject();
        return nullptr;
    }
    // Taps the start button and lets the battle begin.
    void StartBattle() {
        if (engine::SceneObject* button = Ui("Screen_Start/Btn_Start")) {
            auto c = button->GetComponent<engine::RectTransform>()->ScreenCorners();
            engine::Input::Tap((c[0] + c[2]) * 0.5f);
        }
        host->StepFrames(120);
    }
    // Units of both sides spread over the field, each with its health bar showing.
    void AddUnits(int count) {
        static const std::array<const char*, 7> kinds = {"Swordsman", "Archer", "Runner",   "Mortar",
                                                         "Golem",     "Wyvern", "Harpooner"};
        const auto* ally = host->Assets().Load<engine::Material>("materials/Unit");
        const auto* enemy = host->Assets().Load<engine::Material>("materials/UnitEnemy");
        auto& bars = host->System<engine::HealthBarLibrary>();
        bars.SetShowAll(true);  // as in battle, whatever screen the start tap reached
        for (int i = 0; i < count; ++i) {
            auto* o = engine::CreateObject("Unit" + std::to_string(i));
            o->transform().SetPosition(
                {-6.f + static_cast<float>(i % 12) * 1.1f, 0.f, 2.f + static_cast<float>(i / 12) * 0.85f});
            auto* r = o->AddComponent<engine::MeshRenderer>();
            r->mesh = kinds[static_cast<std::size_t>(i) % kinds.size()];
            r->SetSharedMaterial(i % 2 ? enemy : ally);
            engine::HealthBar& bar = bars.Lend();
            bar.Setup(10.f, 6.f, engine::Ref<engine::SceneObject>(o), {0.f, 2.f, 0.f}, 1.f);
        }
        host->StepFrames(2);
    }
};

void Measure(benchmark::State& state, Game& game) {
    std::string error;
    auto renderer = platform::HeadlessRenderer::Create(kWidth, kHeight, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& world = game.host->System<engine::RenderWorld>();
    for (auto _ : state) {
        const engine::FrameDrawList& frame = world.Build();
        if (!renderer->Render(frame, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["draw_calls"] = renderer->LastDrawCalls();
    state.counters["instances"] = static_cast<double>(world.LastFrame().InstanceCount());
    state.counters["ui_quads"] = static_cast<double>(world.LastFrame().uiIndices.size() / 6);
    state.SetLabel(renderer->RendererName());
}

}  // namespace

// The start screen as a fresh game opens.
static void BM_RenderStartScreen(benchmark::State& state) {
    Game game;
    Measure(state, game);
}
BENCHMARK(BM_RenderStartScreen)->Unit(benchmark::kMillisecond);

// Level 1 under way with N units on the field (300 for the figure), each with its health bar.
static void BM_RenderBattle(benchmark::State& state) {
    Game game(1);
    game.StartBattle();
    game.AddUnits(static_cast<int>(state.range(0)));
    Measure(state, game);
}
BENCHMARK(BM_RenderBattle)->Arg(300)->Unit(benchmark::kMillisecond);
