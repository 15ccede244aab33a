/*
 * Turns JSON descriptions into trees of staged scene objects. Build goes through BuildObject,
 * which limits nesting, to BuildNested, which creates an object or passes a description with a
 * "template" key to BuildInstance. That runs a second builder on the template and then applies the
 * outer description to the copy. Problems are reported to the read context, and building goes on
 * with what remains usable. Objects are recorded by path along the way, so Finish belongs after
 * the last Build, when the deferred reads can find them; Discard destroys the built roots.
 */
#include "engine/core/ObjectBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Fields.h"
#include "engine/core/Host.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using Json = nlohmann::json;

namespace {
// ApplyObjectKeys reports any key outside this list as unknown, so a newly supported key must be
// added here too.
constexpr std::string_view kObjectKeys[] = {"name",  "layer",      "active",   "position", "rotation",
                                            "scale", "components", "children", "template", "overrides"};

// A root's path is just its name; "Lamp" under "Room" becomes "Room/Lamp".
std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

ObjectBuilder::ObjectBuilder(Host& host, AssetDatabase& assets, ReadContext& ctx)
    : host_(host), assets_(assets), ctx_(ctx) {
    ownBudget_.outer = &ctx_;
    // The context keeps a pointer to this builder, so the builder must outlive any lookup made
    // through it. A second builder on the same context would replace this lookup.
    ctx_.findObject = [this](const std::string& path) -> SceneObject* {
        auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second;
    };
}

SceneObject* ObjectBuilder::Build(const Json& desc, SceneObject* parent, Scene* scene) {
    SceneObject* o = BuildObject(desc, parent, scene, "");
    if (o) roots_.push_back(o);
    return o;
}

void ObjectBuilder::Register(const std::string& path, SceneObject& o) {
    // The first object keeps a path: a later sibling of the same name is built but cannot be found
    // by path.
    byPath_.try_emplace(path, &o);
}

// Records a finished template copy under its place in the outer tree, since the inner builder's
// paths started at the copy's own root.
void ObjectBuilder::RegisterTree(SceneObject& o, const std::string& path) {
    Register(path, o);
    for (Transform* c : o.transform().Children())
        RegisterTree(c->sceneObject(), ChildPath(path, c->sceneObject().Name()));
}

// Returns null so that callers can pass the result straight on. The error goes to the budget's
// outer context, when it has one, even if a template copy's builder hit the limit.
SceneObject* ObjectBuilder::OverBudget(const std::string& what) {
    // Said once per Build; everything past the limit is left out.
    if (!budget_->reported) (budget_->outer ? *budget_->outer : ctx_).Error(what);
    budget_->reported = true;
    return nullptr;
}

SceneObject* ObjectBuilder::BuildObject(const Json& desc, SceneObject* parent, Scene* scene,
                                        const std::string& parentPath) {
    // Children and template copies both add to the nesting, so a template that contains itself
    // ends here instead of recursing without end.
    if (budget_->nesting >= kMaxNesting)
        return OverBudget(fmt::format("objects and template copies nested deeper than {}", kMaxNesting));
    ++budget_->nesting;
    SceneObject* o = BuildNested(desc, parent, scene, parentPath);
    --budget_->nesting;
    return o;
}

SceneObject* ObjectBuilder::BuildNested(const Json& desc, SceneObject* parent, Scene* scene,
                                        const std::string& parentPath) {
    if (!desc.is_object()) {
        ctx_.Error("expected an object description");
        return nullptr;
    }
    if (desc.contains("template")) return BuildInstance(desc, parent, scene, parentPath);
    std::string name = "Object";
    if (desc.contains("name")) {
        ReadContext::Scope s(ctx_, "name");
        Codec<std::string>::Read(desc["name"], name, ctx_);
    }
    std::string path = ChildPath(parentPath, name);
    // The count never falls, so once it passes the limit every later object is refused as well.
    if (++budget_->objects > kMaxObjects)
        return OverBudget(fmt::format("builds more than {} objects (template copies included)", kMaxObjects));
    // Only a root can be detached; a child goes where its parent is.
    SceneObject* o = host_.CreateStagedObject(name, parent, scene, detached_ && !parent);
    Register(path, *o);
    ApplyObjectKeys(desc, *o, false);
    if (desc.contains("components")) AddComponents(desc["components"], *o);
    if (desc.contains("children")) AddChildren(desc["children"], *o, path);
    return o;
}

SceneObject* ObjectBuilder::BuildInstance(const Json& desc, SceneObject* parent, Scene* scene,
                                          const std::string& parentPath) {
    const ObjectTemplate* tpl = nullptr;
    {
        // The scope closes before the copy is built, so later errors are not filed under
        // "template".
        ReadContext::Scope scope(ctx_, "template");
        if (!desc["template"].is_string()) {
            ctx_.Error("expected a template path");
            return nullptr;
        }
        tpl = assets_.LoadTemplate(desc["template"].get<std::string>(), ctx_);
        if (!tpl) return nullptr;
    }
    // The template's own references resolve inside the copy, in a context of its own.
    ReadContext sub(tpl->AssetPath(), ctx_.Errors(), &assets_);
    ObjectBuilder inner(host_, assets_, sub);
    inner.detached_ = detached_;
    // One shared budget makes all copies count towards the same limits; with a budget each,
    // templates copying templates could multiply unchecked.
    inner.budget_ = budget_;
    SceneObject* o = inner.BuildObject(tpl->Description(), parent, scene, "");
    // Runs before the outer keys can rename the root, so the template's references resolve against
    // its own names. It must also happen while inner and sub still exist.
    inner.Finish();
    if (!o) return nullptr;
    ApplyObjectKeys(desc, *o, true);
    // Taken after ApplyObjectKeys, which may have renamed the copy.
    std::string path = ChildPath(parentPath, o->Name());
    RegisterTree(*o, path);
    if (desc.contains("components")) AddComponents(desc["components"], *o);
    if (desc.contains("children")) AddChildren(desc["children"], *o, path);
    // Overrides come last so that they can also reach the components and children added just
    // above.
    if (desc.contains("overrides")) ApplyOverrides(desc["overrides"], *o, path);
    return o;
}

// The keys of an object description, applied to a new object or to a template copy's root.
void ObjectBuilder::ApplyObjectKeys(const Json& desc, SceneObject& o, bool instance) {
    // An unknown key is reported but does not stop the known ones from being applied.
    for (auto& [key, value] : desc.items()) {
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
            ReadContext::Scope s(ctx_, key);
            ctx_.Error(fmt::format("unknown object key '{}'", key));
        }
    }
    ReadContext* ctx = &ctx_;
    // An absent key leaves the object as it is, which is how a template copy keeps the template's
    // values. The scope ties errors to the key being read.
    auto read = [&](const char* key, auto apply) {
        if (!desc.contains(key)) return;
        ReadContext::Scope s(*ctx, key);
        apply(desc[key]);
    };
    // A new object already got its name in BuildNested. For a copy, an empty name keeps the
    // template's.
    if (instance)
        read("name", [&](const Json& j) {
            std::string n;
            Codec<std::string>::Read(j, n, *ctx);
            if (!n.empty()) o.SetName(n);
        });
    read("layer", [&](const Json& j) {
        int layer = 0;
        Codec<int>::Read(j, layer, *ctx);
        // An out-of-range layer is reported and the old one stays; LayerMask would otherwise fold
        // 32 onto layer 0.
        if (layer < 0 || layer > 31) return ctx->Error("expected a layer number 0..31");
        o.SetLayer(layer);
    });
    read("active", [&](const Json& j) {
        bool active = true;
        Codec<bool>::Read(j, active, *ctx);
        o.SetActive(active);
    });
    read("position", [&](const Json& j) {
        // Reading starts from the current value, here and for rotation and scale, so whatever the
        // codec does not set stays unchanged.
        glm::vec3 p = o.transform().LocalPosition();
        Codec<glm::vec3>::Read(j, p, *ctx);
        o.transform().SetLocalPosition(p);
    });
    read("rotation", [&](const Json& j) {
        glm::quat r = o.transform().LocalRotation();
        Codec<glm::quat>::Read(j, r, *ctx);
        o.transform().SetLocalRotation(r);
    });
    read("scale", [&](const Json& j) {
        glm::vec3 sc = o.transform().LocalScale();
        Codec<glm::vec3>::Read(j, sc, *ctx);
        o.transform().SetLocalScale(sc);
    });
    // The key is in kObjectKeys, so the unknown-key check lets it through and a plain object needs
    // this check of its own.
    if (!instance && desc.contains("overrides")) {
        ReadContext::Scope s(ctx_, "overrides");
        ctx_.Error("overrides are only allowed on a template copy");
    }
}

// A bad entry is reported under its index and skipped; the others are still added.
void ObjectBuilder::AddComponents(const Json& list, SceneObject& o) {
    ReadContext::Scope scope(ctx_, "components");
    if (!list.is_array()) return ctx_.Error("expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(ctx_, std::to_string(i));
        const Json& entry = list[i];
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx_.Error("expected a component: {\"type\": \"Name\", fields…}");
            continue;
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::Get().FindComponent(typeName);
        if (!type) {
            ReadContext::Scope s(ctx_, "type");
            ctx_.Error(fmt::format("unknown component type '{}'", typeName));
            continue;
        }
        Component* c = type->add(o);
        if (entry.contains("enabled")) {
            ReadContext::Scope s(ctx_, "enabled");
            bool enabled = true;
            Codec<bool>::Read(entry["enabled"], enabled, ctx_);
            c->SetEnabled(enabled);
        }
        // "type" and "enabled" are handled above and are not fields of the component, so they are
        // named here as exceptions.
        ReadFields(entry, type->cast(c), *type->fields, ctx_, {"type", "enabled"});
    }
}

void ObjectBuilder::AddChildren(const Json& list, SceneObject& o, const std::string& path) {
    ReadContext::Scope scope(ctx_, "children");
    if (!list.is_array()) return ctx_.Error("expected an array of objects");
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(ctx_, std::to_string(i));
        // The result is not needed: a child that fails has been reported, and its siblings are
        // still built.
        BuildObject(list[i], &o, nullptr, path);
    }
}

// Each entry picks an object below the copy's root, then a component on it by type, and reads the
// given fields over the existing values. An entry that fails any step is reported and skipped.
void ObjectBuilder::ApplyOverrides(const Json& list, SceneObject& root, const std::string& path) {
    ReadContext::Scope scope(ctx_, "overrides");
    if (!list.is_array()) return ctx_.Error("expected an array of overrides");
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(ctx_, std::to_string(i));
        const Json& ov = list[i];
        if (!ov.is_object() || !ov.contains("component") || !ov["component"].is_string() ||
            !ov.contains("fields")) {
            ctx_.Error("expected {\"object\": \"Child/Path\", \"component\": \"Type\", \"fields\": {…}}");
            continue;
        }
        // Collects every unknown key before giving up on the entry, so one run reports them all.
        bool badKey = false;
        for (auto& [key, value] : ov.items())
            if (key != "object" && key != "component" && key != "fields") {
                ReadContext::Scope s(ctx_, key);
                ctx_.Error(fmt::format("unknown override key '{}' (object, component, fields)", key));
                badKey = true;
            }
        if (badKey) continue;
        std::string objPath;
        if (ov.contains("object")) {
            ReadContext::Scope s(ctx_, "object");
            if (!ov["object"].is_string()) {
                ctx_.Error("expected an object path inside the template copy");
                continue;
            }
            objPath = ov["object"].get<std::string>();
        }
        Transform* t = root.transform().Find(objPath);
        if (!t) {
            ReadContext::Scope s(ctx_, "object");
            ctx_.Error(fmt::format("no object '{}' in the template copy '{}'", objPath, path));
            continue;
        }
        std::string typeName = ov["component"].get<std::string>();
        const ComponentType* type = TypeRegistry::Get().FindComponent(typeName);
        Component* target = nullptr;
        if (type)
            for (auto& c : t->sceneObject().Components()) {
                Component& component = *c;
                // Compares the exact dynamic type, so a component of a derived class does not
                // match. With two of the same type, the first is changed.
                if (std::type_index(typeid(component)) == type->type) {
                    target = &component;
                    break;
                }
            }
        // Reached both for an unregistered type name and for a registered type the object lacks.
        if (!target) {
            ReadContext::Scope s(ctx_, "component");
            ctx_.Error(fmt::format("object '{}' has no component '{}'", objPath, typeName));
            continue;
        }
        ReadContext::Scope f(ctx_, "fields");
        ReadFields(ov["fields"], type->cast(target), *type->fields, ctx_);
    }
}

void ObjectBuilder::Finish() {
    ctx_.RunDeferred();
}

void ObjectBuilder::Discard() {
    // Newest first: a later root may have been built under an earlier one, and destroying the
    // earlier one first could leave a dangling pointer in the list.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) host_.DestroyImmediate(*it);
    roots_.clear();
    byPath_.clear();
}

}  // namespace engine
