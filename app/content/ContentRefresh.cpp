/*
 * Recomputes values that content files store but code can derive: level references, spawn script
 * times and totals, and enemy tier maps. RefreshComputedFields runs three passes, over scenes,
 * templates and tier maps, that share one report. The first two build real objects and let
 * SceneRefresher walk the JSON and the objects side by side; the third works on the JSON alone. A
 * value that differs is listed as stale, and in write mode it is also changed in the JSON, which
 * is then stored. Files are parsed as ordered JSON so that a rewrite keeps their key order.
 */
#include "ContentRefresh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Fields.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/field/Spawner.h"
#include "game/lane/Lane.h"
#include "game/lane/LevelObjectives.h"
#include "game/lane/MilitaryBase.h"
#include "game/lane/Spawner.h"
#include "game/lane/SpawnerSequence.h"
#include "game/units/field/ProgressionData.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

// Lists the field names of T in the order FieldsOf gives them; Set uses it to place a key that the
// file lacks.
template <class T>
std::vector<std::string> KeyOrder() {
    std::vector<std::string> keys;
    for (const auto& f : engine::FieldsOf<T>()) keys.push_back(f.name);
    return keys;
}

// A float as a designer would write it: integers without a fraction, others in the shortest
// form that reads back as the same float.
OJson FloatJson(float f) {
    // The limit keeps the value far inside the range of int64, so the cast cannot overflow; 12.0f
    // is written as 12.
    if (std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 1e15f)
        return OJson(static_cast<std::int64_t>(f));
    // Going through text matters: 0.1f becomes "0.1" and then the double 0.1, while a direct
    // conversion to double would be written as 0.10000000149011612.
    return OJson(std::stod(fmt::format("{}", f)));
}

// How many leading components and children of a built object come from its template.
struct Counts {
    std::size_t components = 0;
    std::size_t children = 0;
};

// How many components and children a template copy brings before the scene's own: the template
// root's, including those of the templates it copies in turn.
Counts TemplateCounts(const nlohmann::json& desc, engine::AssetDatabase& assets, int depth = 0) {
    Counts c;
    // The depth limit ends the recursion when templates copy each other in a ring. For a template
    // that lists 2 components and copies one that lists 3, the inner call gives 3 and the lines
    // below add 2, so the count is 5.
    if (desc.contains("template") && desc["template"].is_string() && depth < 32) {
        std::vector<engine::ContentError> ignored;
        if (auto* tpl =
                dynamic_cast<const engine::ObjectTemplate*>(assets.LoadFile(desc["template"], ignored)))
            c = TemplateCounts(tpl->Description(), assets, depth + 1);
    }
    if (desc.contains("components") && desc["components"].is_array())
        c.components += desc["components"].size();
    if (desc.contains("children") && desc["children"].is_array()) c.children += desc["children"].size();
    return c;
}

// Compares the JSON of one file with the objects built from it. The walk edits the caller's JSON
// in place, and the caller stores it afterwards if Changed() says so. The objects, the asset
// database and the report are borrowed, so they must stay alive during the walk.
class SceneRefresher {
public:
    // roots: the file's root objects as built, which the file's object paths start from.
    SceneRefresher(engine::AssetDatabase& assets, std::string file, std::vector<engine::SceneObject*> roots,
                   RefreshReport& report, bool write)
        : assets_(assets), file_(std::move(file)), roots_(std::move(roots)), report_(report), write_(write) {}

    // Stays false without write mode, even when stale fields were found.
    bool Changed() const { return changed_; }

    // A scene's "objects".
    void WalkScene(OJson& objects) {
        // JSON entries and root objects are paired by index, and the loop stops at the shorter
        // list.
        for (std::size_t i = 0; i < objects.size() && i < roots_.size(); ++i)
            Object(objects[i], *roots_[i], fmt::format("/objects/{}", i));
    }
    // A template's "object".
    void WalkTemplate(OJson& object) {
        if (!roots_.empty()) Object(object, *roots_.front(), "/object");
    }

private:
    // The JSON describes the scene's own parts of each object; a template copy's first components
    // and children are the template's and are written in the template's file.
    void Object(OJson& j, engine::SceneObject& o, const std::string& ptr) {
        if (!j.is_object()) return;
        // Stays at zero for an object without a template, or when the template does not load; the
        // JSON then lines up with the object from index 0.
        Counts skip;
        if (j.contains("template") && j["template"].is_string()) {
            std::vector<engine::ContentError> ignored;
            if (auto* tpl =
                    dynamic_cast<const engine::ObjectTemplate*>(assets_.LoadFile(j["template"], ignored)))
                skip = TemplateCounts(tpl->Description(), assets_);
        }
        // If the template brings 2 components, the first one in the JSON belongs to components[2].
        // The bound on the built list guards against a JSON list that is longer than what was
        // built.
        const auto& components = o.Components();
        if (j.contains("components") && j["components"].is_array())
            for (std::size_t k = 0; k < j["components"].size() && skip.components + k < components.size();
                 ++k)
                Component(j["components"][k], *components[skip.components + k],
                          fmt::format("{}/components/{}", ptr, k));
        // Children are offset in the same way, so those that came from the template are not
        // visited here.
        const auto& children = o.transform().Children();
        if (j.contains("children") && j["children"].is_array())
            for (std::size_t k = 0; k < j["children"].size() && skip.children + k < children.size(); ++k)
                Object(j["children"][k], children[skip.children + k]->sceneObject(),
                       fmt::format("{}/children/{}", ptr, k));
    }

    void Component(OJson& j, engine::Component& c, const std::string& ptr) {
        if (!j.is_object()) return;
        // The two Spawner types come from different namespaces and are tested separately; both
        // hand their script to the same Sequence template.
        if (auto* level = dynamic_cast<Pathrift::LevelObjectives*>(&c)) Level(j, *level, ptr);
        if (auto* spawner = dynamic_cast<Pathrift::Spawner*>(&c)) Sequence(j, spawner->spawnSequence, ptr);
        if (auto* spawner = dynamic_cast<Skirmora::Leveldesign::Spawner*>(&c))
            Sequence(j, spawner->spawnSequence, ptr);
    }

    void Level(OJson& j, Pathrift::LevelObjectives& level, const std::string& ptr) {
        // Refresh overwrites these fields in the component, so the loaded values must be copied
        // first to have something to compare with.
        const auto startingBase = level.startingBase;
        const auto levelBases = level.levelBases;
        const auto enemyBases = level.enemyBases;
        const auto levelSplines = level.levelSplines;
        level.Refresh();
        static const auto order = KeyOrder<Pathrift::LevelObjectives>();
        // References are compared by the object they reach, not by their text, so another spelling
        // of a path to the same object is not stale.
        Set(j, "startingBase", RefJson(level.startingBase, ptr),
            startingBase.Get() == level.startingBase.Get(), ptr, order);
        Set(j, "levelBases", RefsJson(level.levelBases, ptr), SameRefs(levelBases, level.levelBases), ptr,
            order);
        Set(j, "enemyBases", RefsJson(level.enemyBases, ptr), SameRefs(enemyBases, level.enemyBases), ptr,
            order);
        Set(j, "levelSplines", RefsJson(level.levelSplines, ptr), SameRefs(levelSplines, level.levelSplines),
            ptr, order);
    }

    // A spawner script of either battle: the same computed fields under the same names.
    template <class SpawnerSequence>
    void Sequence(OJson& j, const SpawnerSequence& loaded, const std::string& ptr) {
        using SpawnerAction = typename decltype(SpawnerSequence::spawnActions)::value_type;
        // A script that is not written in this JSON, for instance one that came with a template,
        // is left alone.
        if (loaded.spawnActions.empty() || !j.contains("spawnSequence")) return;
        OJson& js = j["spawnSequence"];
        if (!js.is_object() || !js.contains("spawnActions") || !js["spawnActions"].is_array()) return;
        OJson& actions = js["spawnActions"];
        // The computation runs on a copy, which keeps the loaded values for the comparison and
        // leaves the component as it was.
        SpawnerSequence computed = loaded;
        computed.OnSpawnActionChanged();
        static const auto sequenceOrder = KeyOrder<SpawnerSequence>();
        static const auto actionOrder = KeyOrder<SpawnerAction>();
        const std::string seqPtr = ptr + "/spawnSequence";
        for (std::size_t i = 0; i < actions.size() && i < computed.spawnActions.size(); ++i) {
            const auto& was = loaded.spawnActions[i];
            const auto& now = computed.spawnActions[i];
            const std::string actionPtr = fmt::format("{}/spawnActions/{}", seqPtr, i);
            // Exact float comparison is enough, because FloatJson writes a form that reads back as
            // the same float.
            Set(actions[i], "spawnTime", FloatJson(now.spawnTime), was.spawnTime == now.spawnTime, actionPtr,
                actionOrder);
            Set(actions[i], "remainingEnergy", FloatJson(now.remainingEnergy),
                was.remainingEnergy == now.remainingEnergy, actionPtr, actionOrder);
        }
        Set(js, "totalDuration", FloatJson(computed.totalDuration),
            loaded.totalDuration == computed.totalDuration, seqPtr, sequenceOrder);
        Set(js, "totalSpawnCount", FloatJson(computed.totalSpawnCount),
            loaded.totalSpawnCount == computed.totalSpawnCount, seqPtr, sequenceOrder);
    }

    // A stored field is stale when it is missing or loads as something else than the computed value.
    void Set(OJson& obj, const std::string& key, const OJson& value, bool sameAsLoaded,
             const std::string& ptr, const std::vector<std::string>& order) {
        if (value.is_discarded()) return;  // a reference that cannot be written (reported)
        if (obj.contains(key) && sameAsLoaded) return;
        // Recorded in both modes, so after a write the report still tells which fields were
        // changed.
        report_.stale.push_back({file_, ptr + "/" + key, "stale: expected " + value.dump()});
        if (!write_) return;
        changed_ = true;
        if (obj.contains(key)) {
            // Assigning to a key that exists keeps its position in the file.
            obj[key] = value;
            return;
        }
        // A new key goes after the last key that precedes it in the type's field order.
        std::string anchor;
        // With the order a, b, c, d and an object that holds a and d, adding c ends the loop at c
        // with a as the anchor, so c lands between a and d.
        for (const auto& k : order) {
            if (k == key) break;
            if (obj.contains(k)) anchor = k;
        }
        // When no earlier field is present the key follows "type"; without "type" it becomes the
        // first key.
        if (anchor.empty() && obj.contains("type")) anchor = "type";
        // Ordered JSON appends new keys at the end, so placing one in the middle means building
        // the object again.
        OJson out = OJson::object();
        if (anchor.empty()) out[key] = value;
        for (auto& [k, v] : obj.items()) {
            out[k] = v;
            if (k == anchor) out[key] = value;
        }
        obj = std::move(out);
    }

    // Equal means the same targets in the same order; a changed order alone makes the list stale.
    template <class T>
    static bool SameRefs(const std::vector<engine::Ref<T>>& a, const std::vector<engine::Ref<T>>& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].Get() != b[i].Get()) return false;
        return true;
    }

    template <class T>
    OJson RefJson(const engine::Ref<T>& ref, const std::string& ptr) {
        T* target = ref.Get();
        // An empty reference is written as JSON null. That differs from the discarded value below,
        // which tells Set to leave the field alone.
        if (!target) return nullptr;
        auto path = PathOf(target->sceneObject(), ptr);
        return path ? OJson(*path) : OJson(OJson::value_t::discarded);
    }

    template <class T>
    OJson RefsJson(const std::vector<engine::Ref<T>>& refs, const std::string& ptr) {
        OJson list = OJson::array();
        for (const auto& r : refs) {
            OJson one = RefJson(r, ptr);
            // One target without a usable path discards the whole list, since a list with a gap
            // would change its meaning.
            if (one.is_discarded()) return one;
            list.push_back(std::move(one));
        }
        return list;
    }

    // The path a reference in this file names the object by; none when that path finds another
    // object first (same names on one level).
    std::optional<std::string> PathOf(engine::SceneObject& o, const std::string& ptr) {
        // Names are gathered from the object up to its root and then joined backwards, giving a
        // path such as "Map/Lane/Base".
        std::vector<std::string> names;
        for (engine::Transform* t = &o.transform(); t; t = t->Parent())
            names.push_back(t->sceneObject().Name());
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
        // Looks the path up again to see that it leads back to the same object. For
        // "Map/Lane/Base" the first root named "Map" is asked to find "Lane/Base"; a path without
        // a slash is the root itself.
        engine::Transform* found = nullptr;
        for (engine::SceneObject* root : roots_)
            if (root->Name() == names.back()) {
                const auto slash = path.find('/');
                found = slash == std::string::npos ? &root->transform()
                                                   : root->transform().Find(path.substr(slash + 1));
                // Stops at the first root with that name even if the object is under a later one,
                // so that duplicate root names are noticed.
                break;
            }
        if (found == &o.transform()) return path;
        report_.errors.push_back(
            {file_, ptr,
             fmt::format("'{}' names another object first: give the objects on that path unique names",
                         path)});
        return std::nullopt;
    }

    engine::AssetDatabase& assets_;
    std::string file_;
    std::vector<engine::SceneObject*> roots_;
    RefreshReport& report_;
    bool write_;
    bool changed_ = false;
};

bool IsPlain(const OJson& v) {
    return !v.is_object() && !v.is_array();
}

// Appends v as text. The caller has already written what stands before the value, so indent
// applies to the lines that follow: members go two spaces deeper and the closing bracket returns
// to indent.
void Dump(const OJson& v, std::size_t indent, std::string& out) {
    if (v.is_object()) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [key, value] : v.items()) {
            if (!first) out += ",\n";
            first = false;
            out.append(indent + 2, ' ');
            // Dumping the key as a JSON string adds the quotes and escapes special characters.
            out += OJson(key).dump() + ": ";
            Dump(value, indent + 2, out);
        }
        out += '\n';
        out.append(indent, ' ');
        out += '}';
    } else if (v.is_array()) {
        if (v.empty()) {
            out += "[]";
            return;
        }
        // An array of plain values stays on one line, as in [1, 2, 3]; a single object or array
        // inside puts each element on its own line.
        if (std::all_of(v.begin(), v.end(), IsPlain)) {
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
            out += ']';
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out.append(indent + 2, ' ');
            Dump(v[i], indent + 2, out);
        }
        out += '\n';
        out.append(indent, ' ');
        out += ']';
    } else {
        out += v.dump();
    }
}

// Writes the whole text to a temporary file and then renames it over the target, so a write that
// fails halfway leaves the old content in place.
bool WriteFileAtomically(const fs::path& path, const std::string& text) {
    fs::path tmp = path;
    // The temporary file stands in the same folder as the target, so the rename does not have to
    // cross file systems.
    tmp += ".tmp";
    {
        // The stream lives in its own block so that it is closed before the rename; Windows can
        // refuse to rename an open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Buffered text may reach the disk only here, so an error such as a full disk shows up at
        // the flush.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

std::string DumpContentJson(const OJson& j) {
    std::string out;
    Dump(j, 0, out);
    out += '\n';
    return out;
}

namespace {

// Parsing with exceptions off gives a discarded value for bad JSON. A file that cannot be opened
// yields empty text, which is not valid JSON either, so both cases return nullopt.
std::optional<OJson> ReadOrdered(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    OJson j = OJson::parse(text.str(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// A failed write becomes an error in the report, and the caller goes on with the next file.
void Store(const fs::path& root, const std::string& file, const OJson& j, RefreshReport& report) {
    if (WriteFileAtomically(root / file, DumpContentJson(j)))
        report.rewritten.push_back(file);
    else
        report.errors.push_back({file, "", "cannot write the file"});
}

void RefreshScenes(engine::Host& host, const fs::path& root, bool write, RefreshReport& report) {
    std::vector<std::string> names;
    std::error_code ec;
    // Takes the files directly in "scenes", not those in subfolders. If the folder cannot be
    // opened, ec ends the loop at once and the pass has nothing to do.
    for (auto it = fs::directory_iterator(root / "scenes", ec); !ec && it != fs::directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json")
            names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
        const std::string file = "scenes/" + name + ".json";
        auto j = ReadOrdered(root / file);
        // Built before the JSON is judged, so that build errors reach the report even when the
        // text could not be parsed.
        engine::Scene* scene = host.Scenes().BuildScene(name, report.errors);
        if (!scene) continue;
        if (!j || !j->contains("objects") || !(*j)["objects"].is_array()) {
            // The scene is already built at this point, so this early exit has to unload it as
            // well.
            host.Scenes().UnloadNow(*scene);
            continue;
        }
        SceneRefresher refresher(host.Assets(), file, scene->Roots(), report, write);
        refresher.WalkScene((*j)["objects"]);
        // Must come after the walk, which uses the scene's objects; the JSON stored below no
        // longer depends on them.
        host.Scenes().UnloadNow(*scene);
        if (write && refresher.Changed()) Store(root, file, *j, report);
    }
}

// Templates that carry the components themselves (a base that always plays the same script)
// hold their computed fields in their own file; a copy of the template is built to compute them.
void RefreshTemplates(engine::Host& host, const fs::path& root, bool write, RefreshReport& report) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root / "templates", ec);
         !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root).generic_string());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto j = ReadOrdered(root / file);
        if (!j || !j->contains("object")) continue;
        // A cheap text search spares building templates that hold none of these components. The
        // quotes in the patterns make them match a whole JSON string rather than part of a longer
        // name.
        const std::string text = j->dump();
        if (text.find("\"Pathrift.LevelObjectives\"") == std::string::npos &&
            text.find("\"Pathrift.Spawner\"") == std::string::npos &&
            text.find("\"Skirmora.Leveldesign.Spawner\"") == std::string::npos)
            continue;
        auto* tpl = dynamic_cast<const engine::ObjectTemplate*>(host.Assets().LoadFile(file, report.errors));
        if (!tpl) continue;
        engine::SceneObject* copy = engine::Instantiate(*tpl);
        if (!copy) continue;
        // The copy is the single root, so reference paths start from the template's own root
        // object.
        SceneRefresher refresher(host.Assets(), file, {copy}, report, write);
        refresher.WalkTemplate((*j)["object"]);
        host.DestroyImmediate(copy);
        if (write && refresher.Changed()) Store(root, file, *j, report);
    }
}

// The enemy growth assets' tier map (EnemyProgressionData::ComputeTierPerLevel), wherever such an
// asset is written: in its own file or inline in another.
struct TierMapRefresher {
    // The file name and the report are references to the caller's objects, which must outlive the
    // refresher.
    const std::string& file;
    RefreshReport& report;
    bool write;
    bool changed = false;

    static constexpr const char* kType = "Skirmora.Units.EnemyProgressionData";

    void Walk(OJson& j, const std::string& ptr) {
        if (j.is_object()) {
            // Refresh may replace the whole object, so it has to finish before the loop below
            // starts iterating over it.
            if (j.contains("type") && j["type"] == kType) Refresh(j, ptr);
            for (auto& [key, value] : j.items()) Walk(value, ptr + "/" + key);
        } else if (j.is_array()) {
            for (std::size_t i = 0; i < j.size(); ++i) Walk(j[i], ptr + "/" + std::to_string(i));
        }
    }

    // Reads a stored map back as numbers, so that the comparison ignores key order. Anything that
    // is not a map from whole numbers to whole numbers gives nullopt, which Refresh treats as
    // stale.
    static std::optional<std::map<int, int>> Stored(const OJson& j) {
        if (!j.is_object()) return std::nullopt;
        std::map<int, int> out;
        for (auto& [key, value] : j.items()) {
            if (!value.is_number_integer()) return std::nullopt;
            try {
                std::size_t used = 0;
                const int level = std::stoi(key, &used);
                // stoi stops at the first character that is not a digit: for "12a" used is 2 but
                // the key has 3 characters, so it is refused. Keys without a number, or out of
                // range, throw and are caught below.
                if (used != key.size()) return std::nullopt;
                out[level] = value.get<int>();
            } catch (const std::exception&) {
                return std::nullopt;
            }
        }
        return out;
    }

    void Refresh(OJson& asset, const std::string& ptr) {
        // Entries that are not whole numbers are skipped, and a missing list leaves thresholds
        // empty; the map is computed in either case.
        std::vector<int> thresholds;
        if (asset.contains("tierUpLevels") && asset["tierUpLevels"].is_array())
            for (const auto& t : asset["tierUpLevels"])
                if (t.is_number_integer()) thresholds.push_back(t.get<int>());
        const auto computed = Skirmora::Units::EnemyProgressionData::ComputeTierPerLevel(thresholds);
        OJson value = OJson::object();
        // The computed map is sorted by number, so level 2 is written before level 10, which
        // sorting the keys as text would reverse.
        for (const auto& [level, tier] : computed) value[std::to_string(level)] = tier;
        if (asset.contains("enemyTierPerLevel")) {
            const auto stored = Stored(asset["enemyTierPerLevel"]);
            if (stored && *stored == computed) return;
        }
        report.stale.push_back({file, ptr + "/enemyTierPerLevel", "stale: expected " + value.dump()});
        if (!write) return;
        changed = true;
        if (asset.contains("enemyTierPerLevel")) {
            asset["enemyTierPerLevel"] = value;
            return;
        }
        // After tierUpLevels, where the type's field order puts it.
        OJson out = OJson::object();
        for (auto& [k, v] : asset.items()) {
            out[k] = v;
            if (k == "tierUpLevels") out["enemyTierPerLevel"] = value;
        }
        // Without "tierUpLevels" the loop found no place for the map, so it goes at the end.
        if (!out.contains("enemyTierPerLevel")) out["enemyTierPerLevel"] = value;
        asset = std::move(out);
    }
};

void RefreshTierMaps(const fs::path& root, bool write, RefreshReport& report) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root).generic_string());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto j = ReadOrdered(root / file);
        // The type name is searched for in the text first, so files without such an asset are not
        // walked.
        if (!j || j->dump().find(TierMapRefresher::kType) == std::string::npos) continue;
        TierMapRefresher refresher{file, report, write};
        refresher.Walk(*j, "");
        if (write && refresher.changed) Store(root, file, *j, report);
    }
}

}  // namespace

// Compares the stored computed fields with fresh values and returns the findings. The passes find
// the same kinds of stale fields with or without write, but store files only with it.
RefreshReport RefreshComputedFields(bool write) {
    RefreshReport report;
    engine::Host& host = engine::Host::Current();
    const fs::path root = host.Assets().Root();
    RefreshScenes(host, root, write, report);
    RefreshTemplates(host, root, write, report);
    // Runs last and reads the files from disk again, so it builds on what the first two passes
    // stored rather than overwriting it.
    RefreshTierMaps(root, write, report);
    return report;
}

}  // namespace app
