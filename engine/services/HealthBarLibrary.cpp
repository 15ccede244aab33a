#include "engine/services/HealthBarLibrary.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/HealthBar.h"

namespace engine {

HealthBar& HealthBarLibrary::Lend() {
    HealthBar* bar = nullptr;
    while (!free_.empty() && !bar) {
        HealthBar* candidate = free_.back().Get();
        free_.pop_back();
        if (candidate && !candidate->IsLent() && !candidate->sceneObject().IsDestroying()) bar = candidate;
    }
    if (!bar) {
        SceneObject* o = CreateObject("HealthBar", container_.Get());
        bar = o->AddComponent<HealthBar>();
        bars_.emplace_back(bar);
    } else if (container_ && bar->transform().Parent() != &container_->transform()) {
        bar->transform().SetParent(&container_->transform(), false);
    }
    bar->lent_ = true;
    bar->max_ = bar->current_ = 0.f;
    bar->displayed_ = false;
    bar->target_.Reset();
    bar->offset_ = glm::vec3(0.f);
    bar->scale_ = 1.f;
    bar->sceneObject().SetActive(true);
    return *bar;
}

void HealthBarLibrary::Return(HealthBar* bar) {
    if (!bar || !bar->lent_) return;
    bar->lent_ = false;
    bar->displayed_ = false;
    bar->target_.Reset();
    bar->hasScreenPosition_ = false;
    if (bar->sceneObject().IsDestroying()) return;
    bar->sceneObject().SetActive(false);
    free_.emplace_back(bar);
}

void HealthBarLibrary::SetContainer(SceneObject* container) {
    container_ = container;
}

std::vector<HealthBar*> HealthBarLibrary::LentBars() const {
    std::vector<HealthBar*> out;
    for (auto& r : bars_)
        if (r && r->IsLent()) out.push_back(r.Get());
    return out;
}

int HealthBarLibrary::LentCount() const {
    return static_cast<int>(LentBars().size());
}

void HealthBarLibrary::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Cameras) return;
    // Widgets go with the scene that holds them.
    bars_.erase(std::remove_if(bars_.begin(), bars_.end(), [](const Ref<HealthBar>& r) { return !r; }),
                bars_.end());
    for (std::size_t i = 0; i < bars_.size(); ++i)
        if (HealthBar* b = bars_[i].Get(); b && b->IsLent()) b->Follow();
}

}  // namespace engine
