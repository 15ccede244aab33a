/*
 * Feeds game state or content files into an Fnv1a hash in a fixed order. Game hashes the global
 * values first and then walks each scene's roots through Object, which recurses into the children;
 * Content lists the files, sorts them and hashes them one by one. Recording and replay both call
 * these functions, so a change in what is hashed, or in its order, makes existing recordings stop
 * matching.
 */
#include "app/replay/StateHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "app/bots/GameView.h"
#include "app/replay/Fnv1a.h"
#include "engine/core/Component.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/field/FieldLevel.h"
#include "game/field/GameManager.h"
#include "game/lane/GameManager.h"
#include "game/units/field/ITargetable.h"
#include "game/units/lane/ITargetable.h"

namespace app {

namespace fs = std::filesystem;

namespace {

void Vector(Fnv1a& h, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) h.Number(v[i]);
}

void Object(Fnv1a& h, const engine::SceneObject& o) {
    h.Text(o.Name());
    h.Number(static_cast<unsigned char>(o.ActiveSelf()));
    const auto& t = o.transform();
    // A UI rectangle writes its place into its transform only when something reads it (a player
    // looking, a tap, a drawing), so that position tells who looked, not what the game did.
    if (!o.GetComponent<engine::RectTransform>()) Vector(h, t.LocalPosition());
    for (int i = 0; i < 4; ++i) h.Number(t.LocalRotation()[i]);
    Vector(h, t.LocalScale());
    for (const auto& c : o.Components()) {
        h.Text(GameView::TypeName(*c));
        h.Number(static_cast<unsigned char>(c->Enabled()));
        // The casts ask at run time whether the component also implements the interface; one that
        // does not adds only its type name and enabled flag.
        if (const auto* target = dynamic_cast<const Pathrift::ITargetable*>(c.get()))
            h.Number(target->CurrentHealth());
        // The field battle's units and bases: health, what is committed against them, their side.
        if (const auto* target = dynamic_cast<const Skirmora::ITargetable*>(c.get())) {
            h.Number(target->CurrentHealth());
            h.Number(target->EstimatedHealth());
            h.Number(static_cast<int>(target->GetOwner()));
        }
        if (const auto* level = dynamic_cast<const Skirmora::Leveldesign::FieldLevel*>(c.get())) {
            h.Number(level->CurrentMissionIndex());
            h.Number(static_cast<unsigned char>(level->IsOver()));
            for (const auto& mission : level->missions)
                h.Number(static_cast<unsigned char>(mission.IsActive()));
        }
    }
    // Depth first, each object before its children. Inactive children are hashed too, as nothing
    // here filters on the active flag.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) Object(h, t.GetChild(i)->sceneObject());
}

}  // namespace

std::uint64_t StateHash::Game() {
    Fnv1a h;
    h.Number(engine::Time::FrameCount());
    h.Number(engine::Time::Now());
    h.Number(engine::Time::UnscaledNow());
    h.Number(engine::Time::TimeScale());
    // Both energies are static, so they can be read and hashed whichever battle is being played.
    h.Number(Pathrift::GameManager::CurrentEnergy);
    h.Number(Skirmora::GameManager::CurrentEnergy);
    auto& scenes = engine::Host::Current().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const auto* scene = scenes.GetSceneAt(i);
        h.Text(scene->Name());
        for (const auto* root : scene->Roots()) Object(h, *root);
    }
    return h.value;
}

std::optional<std::string> StateHash::Content(const fs::path& root, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // An error stops the loop as the end of the listing does, so it is checked before the list is
    // used. A root that does not exist ends up here as well.
    if (ec) {
        error = "content folder '" + root.string() + "' cannot be listed: " + ec.message();
        return std::nullopt;
    }
    // Generic relative paths in byte order, so the listing order and the separator do not count.
    std::vector<std::pair<std::string, fs::path>> sorted;
    // With the root "content", the file "content/units/a.json" is named "units/a.json", so the
    // same files give the same value wherever the folder lies.
    for (const auto& f : files) sorted.emplace_back(f.lexically_relative(root).generic_string(), f);
    std::sort(sorted.begin(), sorted.end());
    Fnv1a h;
    for (const auto& [name, path] : sorted) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that did not open has its fail bit set without end of file. An empty file passes
        // this check and is hashed as its name and no bytes.
        if (!in.good() && !in.eof()) {
            error = "content file '" + path.string() + "' cannot be read";
            return std::nullopt;
        }
        // The name is hashed along with the bytes, so renaming or moving a file inside the folder
        // changes the content version too.
        h.Text(name);
        h.Text(bytes);
    }
    return h.Hex();
}

}  // namespace app
