/*
 * Keeps non-owning lists of a host's enabled cameras, virtual cameras and brains, and steps the
 * brains in the Cameras phase. Components enter and leave the lists through their OnEnable and
 * OnDisable, and the brains call back into PickLive during their step.
 */
#include "engine/camera/CameraSystem.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <class T>
void Erase(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
}  // namespace

void CameraSystem::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Cameras) return;
    // A step can run the blend override, which may add or remove brains; looping over a copy keeps
    // the iteration valid, and each entry is checked again before its turn.
    std::vector<Ref<CameraBrain>> brains(brains_.begin(), brains_.end());
    for (auto& b : brains)
        if (b && b->IsActiveAndEnabled()) b->UpdateBrain();
}

void CameraSystem::Add(Camera& c) {
    AddOnce(cameras_, c);
}
void CameraSystem::Remove(Camera& c) {
    Erase(cameras_, c);
}
void CameraSystem::Add(VirtualCamera& v) {
    // Renumbered even if the camera is already listed, so the latest call wins ties.
    v.activation_ = nextActivation_++;
    AddOnce(virtualCameras_, v);
}
void CameraSystem::Remove(VirtualCamera& v) {
    Erase(virtualCameras_, v);
}
void CameraSystem::Add(CameraBrain& b) {
    AddOnce(brains_, b);
}
void CameraSystem::Remove(CameraBrain& b) {
    Erase(brains_, b);
}

Camera* CameraSystem::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->isMain) return c;
    return cameras_.empty() ? nullptr : cameras_.front();
}

VirtualCamera* CameraSystem::PickLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        if (v->IsDestroying()) continue;
        // With priorities 10, 20, 20 and activations 1, 3, 2 the second camera wins.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
            best = v;
    }
    return best;
}

}  // namespace engine
