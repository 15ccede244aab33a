/*
 * Widgets cycle between lent and pooled: Lend takes the most recently returned one or creates a
 * new one, and Return deactivates it and puts it back. bars_ tracks widgets in both states, while
 * free_ holds only candidates for reuse. Once per camera phase OnFrame compacts bars_ and moves
 * the lent widgets.
 */
#include "engine/services/HealthBarLibrary.h"

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/services/HealthBar.h"

namespace engine {

HealthBar& HealthBarLibrary::Lend() {
    HealthBar* bar = nullptr;
    while (!free_.empty() && !bar) {
        HealthBar* candidate = free_.back().Get();
        free_.pop_back();
        // Each candidate is popped before this test, so unusable entries leave the pool for good
        // and the loop ends.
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
    // Clears what the previous borrower left, since Setup may come later.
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
    // A widget being destroyed is marked as returned but must not be pooled.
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
    // One sweep: widgets gone with the scene that held them are dropped (the others keep their
    // order), and the lent ones follow their targets.
    const ProjectFn* projector = projector_ ? &projector_ : nullptr;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        HealthBar* b = bars_[i].Get();
        if (!b) continue;
        // With the middle of three widgets gone, the third moves from slot 2 to slot 1 and the
        // resize leaves two.
        if (kept != i) bars_[kept] = std::move(bars_[i]);
        ++kept;
        if (b->IsLent()) b->FollowWith(projector);
    }
    bars_.resize(kept);
}

}  // namespace engine
