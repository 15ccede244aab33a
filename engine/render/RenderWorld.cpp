/*
 * Keeps a list of the enabled scene objects of each kind and turns them into one FrameDrawList.
 * Add and Remove go through Push and Drop, which hold refs in registration order beside a map from
 * address to place. Build reads those lists afresh: it picks the main camera, has WorldDrawBuilder
 * fill the view, then lets UiDrawBuilder add overlays and canvases to the same frame_. OnFrame
 * calls it while capturing.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Icon.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiDrawBuilder.h"
#include "engine/render/WorldDrawBuilder.h"
#include "engine/services/Display.h"
#include "engine/services/FloatingNumbers.h"
#include "engine/services/HealthBarLibrary.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// Ids start at 1 and rise with each world constructed. The counter has no lock, so worlds must not
// be constructed on several threads at once.
std::uint64_t NextWorldId() {
    static std::uint64_t next = 1;
    return next++;
}
// A ref that is still listed but whose object went without leaving keeps its place until a
// sweep; one alive at the same address is another object and gets a place of its own.
template <class L, class T>
void Push(L& list, T& item) {
    // The size before the append is the index the new ref will get. Adding an object that is
    // already listed changes nothing.
    auto [it, added] = list.at.try_emplace(&item, list.refs.size());
    if (!added) {
        if (list.refs[it->second].Get() == &item) return;
        it->second = list.refs.size();
    }
    list.refs.emplace_back(&item);
}

template <class L, class T>
void Drop(L& list, T& item) {
    auto it = list.at.find(&item);
    // Leaving without being listed is ignored, as is an entry whose ref no longer leads to this
    // object.
    if (it == list.at.end() || list.refs[it->second].Get() != &item) return;
    // Emptied in place, because erasing it would shift the later refs and make their stored places
    // wrong.
    list.refs[it->second].Reset();
    list.at.erase(it);
    // Of 5 refs, the second removal gives 4 <= 5 and leaves the gaps; the third gives 6 > 5 and
    // sweeps. A sweep moves refs, so don't remove objects while walking the list.
    if (++list.gaps * 2 <= list.refs.size()) return;
    std::erase_if(list.refs, [](const auto& r) { return !r; });
    // Places have shifted, so the whole map is rebuilt; this also drops the keys of objects that
    // went without leaving.
    list.at.clear();
    for (std::size_t i = 0; i < list.refs.size(); ++i) list.at[list.refs[i].Get()] = i;
    list.gaps = 0;
}
}  // namespace

void RenderWorld::Add(Renderer& r) {
    Push(renderers_, r);
}
void RenderWorld::Remove(Renderer& r) {
    Drop(renderers_, r);
}
void RenderWorld::Add(ParticleSystem& p) {
    Push(particles_, p);
}
void RenderWorld::Remove(ParticleSystem& p) {
    Drop(particles_, p);
}
void RenderWorld::Add(Light& l) {
    Push(lights_, l);
}
void RenderWorld::Remove(Light& l) {
    Drop(lights_, l);
}
void RenderWorld::Add(Camera& c) {
    Push(cameras_, c);
}
void RenderWorld::Remove(Camera& c) {
    Drop(cameras_, c);
}
void RenderWorld::Add(Canvas& c) {
    Push(canvases_, c);
}
void RenderWorld::Remove(Canvas& c) {
    Drop(canvases_, c);
}

RenderWorld::RenderWorld() : id_(NextWorldId()) {}

void RenderWorld::OnFrame(FramePhase phase) {
    // When not capturing, LastFrame keeps whatever the last direct call to Build produced.
    if (phase == FramePhase::EndOfFrame && capturing_) Build();
}

Camera* RenderWorld::MainCamera() const {
    Camera* first = nullptr;
    for (const auto& ref : cameras_.refs) {
        Camera* c = ref.Get();
        // A listed ref can be empty or lead to an object that is being destroyed, so the lookups
        // here filter as they read.
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Canvas*> RenderWorld::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (const auto& ref : canvases_.refs) {
        Canvas* c = ref.Get();
        if (c && !c->IsDestroying() && c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
    return roots;
}

const Light* RenderWorld::Sun() const {
    for (const auto& ref : lights_.refs) {
        const Light* l = ref.Get();
        if (l && !l->IsDestroying() && l->IsActiveAndEnabled() && l->lightType == LightType::Directional)
            return l;
    }
    return nullptr;
}

std::vector<std::filesystem::path> RenderWorld::FontPaths(const std::filesystem::path& contentRoot) {
    std::vector<std::filesystem::path> paths;
    if (!contentRoot.empty()) paths.push_back(contentRoot / "fonts" / "DejaVuSans.ttf");
    paths.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return paths;
}

const FontAtlas* RenderWorld::Font() {
    if (!fontTried_) {
        // Set before the attempt, so that a failure is neither retried nor logged again by this
        // world.
        fontTried_ = true;
        Host* host = Host::TryCurrent();
        std::string firstError;
        for (const auto& path : FontPaths(host ? host->Assets().Root() : std::filesystem::path{})) {
            std::string error;
            if (font_.Load(path, error)) break;
            // The first candidate's error is the one logged, which is the content's own font when
            // there is a content root.
            if (firstError.empty()) firstError = error;
        }
        if (!font_.Loaded()) Log::Error(firstError + "; texts are not drawn");
    }
    return font_.Loaded() ? &font_ : nullptr;
}

const FrameDrawList& RenderWorld::Build() {
    // The same list is refilled on each call, so a reference returned earlier shows the new frame.
    frame_.Clear();
    frame_.width = Display::Width();
    frame_.height = Display::Height();
    frame_.worldId = id_;
    frame_.clearColor = settings_.clearColor;
    // A display of height 0 gets aspect 1 instead of a division by zero; 1080 by 1920 gives
    // 0.5625.
    const float aspect = frame_.height > 0 ? static_cast<float>(frame_.width) / frame_.height : 1.f;

    Camera* camera = MainCamera();
    DrawView view;
    WorldDrawBuilder world(*this, settings_);
    if (world.Build(camera, aspect, view)) frame_.views.push_back(std::move(view));

    // Fetched before the overlays because the bottom canvas supplies their scale. With no canvas,
    // a display 960 high gives 960 / 1920 = 0.5.
    std::vector<Canvas*> canvases = RootCanvases();
    // Overlay widgets are sized like the UI they sit in.
    float scale =
        canvases.empty() ? static_cast<float>(frame_.height) / 1920.f : canvases.front()->ScaleFactor();
    UiDrawBuilder ui(Font(), frame_, Time::UnscaledNow());
    Host* host = Host::TryCurrent();
    if (host) {
        ui.SetIcons([host](const std::string& name) { return host->Assets().Load<Icon>("icons/" + name); });
        if (auto* bars = host->FindSystem<HealthBarLibrary>()) ui.AddHealthBars(*bars, camera, scale);
        if (auto* numbers = host->FindSystem<FloatingNumbers>())
            ui.AddFloatingNumbers(*numbers, camera, scale);
    }
    for (Canvas* c : canvases) ui.AddCanvas(*c);
    return frame_;
}

}  // namespace engine
