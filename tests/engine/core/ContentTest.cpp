/*
 * Writes content files into a temporary directory, loads them through a Host and checks the
 * objects or the errors that result. The fixture registers two test types, Health and UnitKind,
 * whose fields cover the kinds of value a file can hold, and puts one asset and one template on
 * disk. Tests add their own files before they call MakeHost or LoadErrors. Loads that should work
 * are checked object by object, and loads that should fail must report where and why and leave
 * nothing built. A last test covers asset paths without a Host.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "support/TempDir.h"

namespace {

enum class Side { Ally = 0, Enemy = 1 };
// The parameter has no name because it just selects the overload for Side. The order of the
// entries is the order in which an error message lists the names.
constexpr auto EnumEntries(Side) {
    return std::array{std::pair{Side::Ally, "Ally"}, std::pair{Side::Enemy, "Enemy"}};
}

// A plain struct nested in an asset. A field missing from the JSON keeps its initializer: the
// Knight file sets attack alone, so range stays 2.
struct Stats {
    int attack = 1;
    float range = 2.f;
    static void Describe(engine::Fields<Stats>& f) {
        f.Add("attack", &Stats::attack).Add("range", &Stats::range);
    }
};

class UnitKind : public engine::Asset {
public:
    // The defaults are part of the tests: an inline asset that gives just a price must come out
    // titled "unnamed".
    std::string title = "unnamed";
    int price = 3;
    Stats stats;
    static void Describe(engine::Fields<UnitKind>& f) {
        f.Add("title", &UnitKind::title).Add("price", &UnitKind::price).Add("stats", &UnitKind::stats);
    }
};

class Health : public engine::Component {
public:
    int health = 10;
    Side side = Side::Ally;
    glm::vec3 offset{0.f};
    // Written in JSON as an object path such as "B/Child", and it can name an object that comes
    // later in the file.
    engine::Ref<engine::SceneObject> target;
    // The path names an object, and the reference ends up at the Health on it. The JSON key is
    // "friend", which C++ reserves, hence the different member name.
    engine::Ref<Health> friendHealth;
    const UnitKind* kind = nullptr;
    std::vector<int> marks;
    const engine::ObjectTemplate* spawn = nullptr;
    // The strings are the JSON keys. A key that is not listed here, such as "helth", is an error
    // and is not skipped.
    static void Describe(engine::Fields<Health>& f) {
        f.Add("health", &Health::health)
            .Add("side", &Health::side)
            .Add("offset", &Health::offset)
            .Add("target", &Health::target)
            .Add("friend", &Health::friendHealth)
            .Add("kind", &Health::kind)
            .Add("marks", &Health::marks)
            .Add("spawn", &Health::spawn);
    }
};

class Content : public ::testing::Test {
protected:
    // Runs once per suite. ContentErrors inherits it, so in a process that runs both suites the
    // same two names are registered twice.
    static void SetUpTestSuite() {
        auto& r = engine::TypeRegistry::Get();
        r.RegisterComponent<Health>("Test.Health");
        r.RegisterAsset<UnitKind>("Test.UnitKind");
    }
    // Soldier points at its own child by the path "Soldier/Gun" and at Knight by file, so a test
    // that uses the template exercises both kinds of reference.
    void SetUp() override {
        dir.Write("units/Knight.json",
                  R"({"type": "Test.UnitKind", "title": "Knight", "stats": {"attack": 4}})");
        dir.Write("templates/Soldier.json", R"({"object": {"name": "Soldier", "components": [
            {"type": "Test.Health", "health": 5, "target": "Soldier/Gun", "kind": "units/Knight.json"}],
            "children": [{"name": "Gun", "position": [0, 1, 0]}]}})");
        // Tests read the first or last log entry, which must come from their own load.
        engine::Log::Clear();
    }
    testsupport::TempDir dir;
    // Declared after dir, so the host is destroyed first, while its content directory is still
    // there.
    std::unique_ptr<engine::Host> host;
    // Meant to be called once in a test: a second call would construct the new Host while the old
    // one is still alive.
    engine::Host& MakeHost() {
        host = std::make_unique<engine::Host>(engine::Host::Settings{dir.Path(), {}, 0});
        return *host;
    }
    // For scenes that must fail. It overwrites scenes/S.json; a test that prepares that path in
    // another way calls BuildErrors directly.
    std::vector<engine::ContentError> LoadErrors(const std::string& sceneJson) {
        dir.Write("scenes/S.json", sceneJson);
        return BuildErrors();
    }
    // Builds scenes/S.json as it is on disk.
    std::vector<engine::ContentError> BuildErrors() {
        std::vector<engine::ContentError> errors;
        auto& h = MakeHost();
        // Counted before the build, so that objects made ahead of the error and not removed again
        // would show as a difference.
        std::size_t before = h.ObjectCount();
        EXPECT_EQ(h.Scenes().BuildScene("S", errors), nullptr);
        EXPECT_EQ(h.ObjectCount(), before) << "a failed load leaves nothing behind";
        EXPECT_EQ(h.Scenes().SceneCount(), 0);
        return errors;
    }
};

}  // namespace

// A names B and its child before B has been read, so references can be resolved only after the
// objects exist. The third root is a template copy with its own name, position and one overridden
// field.
TEST_F(Content, SceneWithReferencesAssetsAndTemplateCopies) {
    dir.Write("scenes/S.json", R"({"objects": [
        {"name": "A", "layer": 10, "position": [1, 2, 3], "components": [
            {"type": "Test.Health", "health": 7, "side": "Enemy", "offset": {"y": 2}, "target": "B/Child",
             "friend": "B", "kind": {"type": "Test.UnitKind", "price": 9}, "marks": [1, 2]}]},
        {"name": "B", "components": [{"type": "Test.Health", "enabled": false}],
         "children": [{"name": "Child", "active": false}]},
        {"template": "templates/Soldier.json", "name": "S1", "position": [5, 0, 0],
         "overrides": [{"component": "Test.Health", "fields": {"health": 8}}]}
    ]})");
    auto& h = MakeHost();
    ASSERT_TRUE(h.Scenes().LoadScene("S")) << engine::Log::Entries().back().text;
    engine::Scene* s = h.Scenes().GetSceneByName("S");
    // Stops the test here if a root is missing, since the indexing below would run past the end.
    ASSERT_EQ(s->Roots().size(), 3u);
    auto* a = s->Roots()[0];
    auto* b = s->Roots()[1];
    auto* health = a->GetComponent<Health>();
    EXPECT_EQ(a->Layer(), 10);
    EXPECT_EQ(health->health, 7);
    EXPECT_EQ(health->side, Side::Enemy);
    // The scene gives y alone; x and z keep the 0 of the member's initializer.
    EXPECT_EQ(health->offset, glm::vec3(0, 2, 0));
    EXPECT_EQ(health->target.Get(), &b->transform().GetChild(0)->sceneObject());
    EXPECT_EQ(health->friendHealth.Get(), b->GetComponent<Health>());
    ASSERT_NE(health->kind, nullptr);
    EXPECT_EQ(health->kind->price, 9);
    EXPECT_EQ(health->kind->title, "unnamed");
    EXPECT_EQ(health->marks, (std::vector<int>{1, 2}));
    EXPECT_FALSE(b->GetComponent<Health>()->Enabled());
    EXPECT_FALSE(b->transform().GetChild(0)->sceneObject().ActiveSelf());

    auto* copy = s->Roots()[2];
    EXPECT_EQ(copy->Name(), "S1");
    auto* ch = copy->GetComponent<Health>();
    // The override's 8 wins over the 5 in the template.
    EXPECT_EQ(ch->health, 8);
    // The template wrote the path as "Soldier/Gun", and it still resolves although the copy is
    // called S1.
    EXPECT_EQ(ch->target.Get(), &copy->transform().GetChild(0)->sceneObject());  // points into the copy
    EXPECT_EQ(ch->kind->title, "Knight");
    EXPECT_EQ(ch->kind->stats.attack, 4);
    EXPECT_EQ(ch->kind->stats.range, 2.f);
}

// The scene has no object called Inline, so "Inline/Part" has to be resolved inside the template,
// while "B" on the same component belongs to the scene. Mixing the two would leave one of them
// without a target.
TEST_F(Content, InlineTemplateFieldLeavesTheSceneReferencesToTheScene) {
    dir.Write("scenes/S.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Test.Health", "spawn": {"object": {"name": "Inline",
             "components": [{"type": "Test.Health", "target": "Inline/Part"}], "children": [{"name": "Part"}]}},
             "target": "B"}]},
        {"name": "B"}
    ]})");
    auto& h = MakeHost();
    ASSERT_TRUE(h.Scenes().LoadScene("S")) << engine::Log::Entries().front().text;
    engine::Scene* s = h.Scenes().GetSceneByName("S");
    auto* health = s->Roots()[0]->GetComponent<Health>();
    EXPECT_EQ(health->target.Get(), s->Roots()[1]);
    ASSERT_NE(health->spawn, nullptr);
    auto* copy = engine::Instantiate(*health->spawn);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Health>()->target.Get(), &copy->transform().GetChild(0)->sceneObject());
}

// Two copies of one template must not share their references: each one's target is its own Gun.
TEST_F(Content, InstantiatedTemplateReferencesPointIntoTheNewCopy) {
    auto& h = MakeHost();
    // The path has no suffix here; ".json" is added when it is looked up.
    const auto* tpl = h.Assets().Load<engine::ObjectTemplate>("templates/Soldier");
    ASSERT_NE(tpl, nullptr);
    // glm takes w first, so this is the identity rotation.
    auto* one = engine::Instantiate(*tpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* two = engine::Instantiate(*tpl, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->GetComponent<Health>()->target.Get(), &one->transform().GetChild(0)->sceneObject());
    EXPECT_EQ(two->GetComponent<Health>()->target.Get(), &two->transform().GetChild(0)->sceneObject());
    // The copy stands at (2, 0, 0) and Gun sits at (0, 1, 0) within it, which gives (2, 1, 0) in
    // the world.
    EXPECT_EQ(two->transform().GetChild(0)->Position(), glm::vec3(2, 1, 0));
}

// The pointer must match in full, the message just in part. The name becomes part of the test's
// name, so it has to be unique and made of letters and digits.
struct ErrorCase {
    const char* name;
    const char* scene;
    const char* pointer;
    const char* message;
};

// Joins the fixture with the parameter, so each case gets a fresh directory and its own host.
class ContentErrors : public Content, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ContentErrors, NameFilePathAndExpectation) {
    const ErrorCase& c = GetParam();
    auto errors = LoadErrors(c.scene);
    ASSERT_FALSE(errors.empty());
    // Just the first error is compared; a case may report more after it.
    EXPECT_EQ(errors[0].file, "scenes/S.json");
    EXPECT_EQ(errors[0].pointer, c.pointer);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
}

// The pointer leads to the offending value, or to the key itself when the key is unknown. It is
// empty when the whole document is at fault: a list in place of a scene, or 1e400, which is too
// large for a double and makes the text invalid before fields are looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentErrors,
    ::testing::Values(
        ErrorCase{"WrongType",
                  R"({"objects": [{"name": "A"}, {"components": [{"type": "Test.Health", "health": "x"}]}]})",
                  "/objects/1/components/0/health", "expected an integer"},
        ErrorCase{"UnknownField", R"({"objects": [{"components": [{"type": "Test.Health", "helth": 1}]}]})",
                  "/objects/0/components/0/helth", "unknown field 'helth'"},
        ErrorCase{"DanglingReference",
                  R"({"objects": [{"components": [{"type": "Test.Health", "target": "Nope"}]}]})",
                  "/objects/0/components/0/target", "no object at path 'Nope'"},
        ErrorCase{"AssetPathLeavesContent",
                  R"({"objects": [{"components": [{"type": "Test.Health", "kind": "../secret.json"}]}]})",
                  "/objects/0/components/0/kind", "leaves content/"},
        ErrorCase{"UnknownComponent", R"({"objects": [{"components": [{"type": "Nope"}]}]})",
                  "/objects/0/components/0/type", "unknown component type 'Nope'"},
        ErrorCase{"BadEnumName",
                  R"({"objects": [{"components": [{"type": "Test.Health", "side": "Neutral"}]}]})",
                  "/objects/0/components/0/side", "expected one of 'Ally', 'Enemy'"},
        ErrorCase{"EnumNumberOfNoValue",
                  R"({"objects": [{"components": [{"type": "Test.Health", "side": 7}]}]})",
                  "/objects/0/components/0/side", "unknown value 7, expected one of 'Ally', 'Enemy'"},
        ErrorCase{
            "WrongAssetType",
            R"({"objects": [{"components": [{"type": "Test.Health", "kind": "templates/Soldier.json"}]}]})",
            "/objects/0/components/0/kind", "is not an asset of type Test.UnitKind"},
        ErrorCase{"OverrideObjectNotAPath",
                  R"({"objects": [{"template": "templates/Soldier.json",
                      "overrides": [{"object": 3, "component": "Test.Health", "fields": {}}]}]})",
                  "/objects/0/overrides/0/object", "expected an object path"},
        ErrorCase{"OverrideUnknownKey",
                  R"({"objects": [{"template": "templates/Soldier.json",
                      "overrides": [{"objct": "Gun", "component": "Test.Health", "fields": {"health": 2}}]}]})",
                  "/objects/0/overrides/0/objct", "unknown override key 'objct'"},
        ErrorCase{"NotAScene", R"([1, 2])", "", "expected a scene"},
        ErrorCase{"NumberTooLarge",
                  R"({"objects": [{"components": [{"type": "Test.Health", "health": 1e400}]}]})", "",
                  "invalid JSON"}),
    [](const auto& p) { return std::string(p.param.name); });

// Opening a pipe for reading normally blocks until somebody writes to it. A loader that opened the
// file without checking its kind would hang here and not fail.
TEST_F(Content, AContentFileThatIsNotARegularFileIsRefusedWithoutWaiting) {
    // SetUp writes no scene, so the directory has to be made before the pipe can be placed in it.
    std::filesystem::create_directories(dir.Path() / "scenes");
    ASSERT_EQ(::mkfifo((dir.Path() / "scenes/S.json").c_str(), 0600), 0);
    // LoadErrors would write to the pipe, so the build is started directly.
    auto errors = BuildErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Text(), "content/scenes/S.json: /: cannot be read: not a regular file");
}

TEST_F(Content, NestingBeyondTheLimitIsRefusedWithoutRecursion) {
    // The brackets are not closed either, but the depth has to be noticed first. A parser that
    // recursed for each bracket could run out of stack at 100000 levels.
    const std::string deep(100000, '[');
    auto errors = LoadErrors(R"({"objects": [{"x": )" + deep);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("nested deeper than 200 levels"), std::string::npos) << errors[0].Text();
}

TEST_F(Content, ABrokenAssetIsReadAndReportedOnceHoweverOftenItIsReferenced) {
    dir.Write("units/Broken.json", R"({"type": "Test.UnitKind", "price": true})");
    auto errors =
        LoadErrors(R"({"objects": [{"components": [{"type": "Test.Health", "kind": "units/Broken"}]},
                                              {"components": [{"type": "Test.Health", "kind": "units/Broken"}]}]})");
    // The asset's own mistake is to be listed once, while both fields that refer to it get an
    // error. That needs the failed load to be remembered between the two references.
    int own = 0, references = 0;
    for (const auto& e : errors) {
        if (e.file == "units/Broken.json") ++own;
        if (e.message.find("could not be loaded") != std::string::npos) ++references;
    }
    EXPECT_EQ(own, 1);
    EXPECT_EQ(references, 2);
}

TEST_F(Content, AChainOfTemplatesDeeperThanTheLimitIsRefused) {
    // T0 needs T1, T1 needs T2 and so on, so loading the first opens one file inside another. 2000
    // is far beyond the limit of 64.
    const int chain = 2000;
    for (int i = 0; i < chain; ++i)
        dir.Write("templates/T" + std::to_string(i) + ".json",
                  i + 1 < chain ? R"({"object": {"children": [{"template": "templates/T)" +
                                      std::to_string(i + 1) + R"("}]}})"
                                : R"({"object": {}})");
    auto errors = LoadErrors(R"({"objects": [{"template": "templates/T0"}]})");
    ASSERT_FALSE(errors.empty());
    // The files further out can add errors of their own, so the list is searched and not just its
    // first entry.
    bool limit = false;
    for (const auto& e : errors)
        limit = limit || e.message.find("nested deeper than 64 files") != std::string::npos;
    EXPECT_TRUE(limit);
}

TEST_F(Content, ErrorTextNamesFileAndPath) {
    engine::ContentError e{"scenes/Level_3.json", "/objects/4/components/1/health", "expected an integer"};
    EXPECT_EQ(e.Text(), "content/scenes/Level_3.json: /objects/4/components/1/health: expected an integer");
}

// The asset's error comes first, under its own file name, and the field that refers to it follows.
// Someone reading from the top sees the cause before the consequence.
TEST_F(Content, ErrorsInsideAReferencedAssetNameThatAsset) {
    dir.Write("units/Broken.json", R"({"type": "Test.UnitKind", "price": true})");
    auto errors =
        LoadErrors(R"({"objects": [{"components": [{"type": "Test.Health", "kind": "units/Broken"}]}]})");
    ASSERT_GE(errors.size(), 2u);
    EXPECT_EQ(errors[0].Text(), "content/units/Broken.json: /price: expected an integer");
    EXPECT_EQ(errors[1].pointer, "/objects/0/components/0/kind");
}

// The synchronous load is done when it returns; the asynchronous one waits for the next Step and
// then adds its scene behind Main without replacing it.
TEST_F(Content, AsyncAdditiveLoadCompletesInALaterFrameInOrder) {
    dir.Write("scenes/Main.json", R"({"objects": [{"name": "M"}]})");
    dir.Write("scenes/Level_1.json", R"({"objects": [{"name": "L"}]})");
    auto& h = MakeHost();
    ASSERT_TRUE(h.Scenes().LoadScene("Main"));
    auto op = h.Scenes().LoadSceneAsync("Level_1");
    int completed = 0;
    op->completed.Add(engine::DelegateKey::Explicit(this), [&](engine::SceneOperation& o) {
        ++completed;
        EXPECT_TRUE(o.IsDone());
    });
    // Still one scene: asking for the load has not built anything yet.
    EXPECT_EQ(h.Scenes().SceneCount(), 1);
    // A step of zero seconds is enough, as completion depends on the frame and not on time
    // passing.
    h.Step(0.f);
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(h.Scenes().SceneCount(), 2);
    EXPECT_EQ(h.Scenes().GetSceneAt(0)->Name(), "Main");
    EXPECT_EQ(h.Scenes().GetSceneAt(1)->Name(), "Level_1");

    auto unload = h.Scenes().UnloadSceneAsync("Level_1");
    h.Step(0.f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(h.Scenes().SceneCount(), 1);
    // M remains, so unloading took L away together with its scene.
    EXPECT_EQ(h.ObjectCount(), 1u);
}

// The operation of a failed load stays unfinished, so code that waits for IsDone() would wait
// without end; the log entry is what tells of the failure.
TEST_F(Content, LoadingAnUnknownSceneLogsAndCompletesNothing) {
    auto& h = MakeHost();
    auto op = h.Scenes().LoadSceneAsync("Level_99");
    h.StepFrames(2);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(h.Scenes().SceneCount(), 0);
    ASSERT_FALSE(engine::Log::Entries().empty());
    EXPECT_EQ(engine::Log::Entries().back().level, engine::LogLevel::Error);
}

// Templates loaded one by one, each a copy of the one before: the copies of copies must stop at
// the nesting limit instead of recursing as deep as the chain.
TEST_F(Content, CopiesOfCopiesStopAtTheNestingLimit) {
    const int chain = 300;
    for (int i = 0; i < chain; ++i)
        dir.Write("templates/C" + std::to_string(i) + ".json",
                  i == 0 ? R"({"object": {}})"
                         : R"({"object": {"template": "templates/C)" + std::to_string(i - 1) + R"("}})");
    auto& h = MakeHost();
    std::vector<engine::ContentError> errors;
    // Loaded from C0 upwards, so each file finds the one before it already loaded. Files are then
    // not nested inside one another, and what grows is the depth of the copies.
    for (int i = 0; i < chain; ++i) h.Assets().LoadFile("templates/C" + std::to_string(i), errors);
    ASSERT_FALSE(errors.empty());
    // C0 copies nothing, C1 is one copy deep, and so on, so the file numbered kMaxNesting is the
    // first to fail. The message is matched with a literal 128, which has to follow a change of
    // that constant.
    EXPECT_EQ(errors[0].file, "templates/C" + std::to_string(engine::ObjectBuilder::kMaxNesting) + ".json");
    EXPECT_NE(errors[0].message.find("nested deeper than 128"), std::string::npos) << errors[0].Text();
}

// Each template holds two copies of the one before: 2^n objects from n small files.
TEST_F(Content, ATemplateThatExpandsPastTheObjectLimitIsRefusedOnce) {
    // D0 is one object and each further file is one plus two of the one before: 1, 3, 7 and so on.
    // D16 would have 131071 objects, already past 100000, and D23 over 16 million. Its 24 files
    // stay below the limit of 64 nested files, so the object count is what stops it.
    for (int i = 0; i < 24; ++i)
        dir.Write("templates/D" + std::to_string(i) + ".json",
                  i == 0 ? R"({"object": {}})"
                         : R"({"object": {"children": [{"template": "templates/D)" + std::to_string(i - 1) +
                               R"("}, {"template": "templates/D)" + std::to_string(i - 1) + R"("}]}})");
    auto errors = LoadErrors(R"({"objects": [{"template": "templates/D23"}]})");
    int limit = 0;
    for (const auto& e : errors)
        limit += e.message.find("builds more than 100000 objects") != std::string::npos;
    EXPECT_EQ(limit, 1) << engine::FormatErrors(errors);
}

// Works on the text of the path, so none of these files has to exist. Empty parts, "." and a slash
// at the end are dropped and a missing ".json" is added, but ".." is refused even where the path
// would stay inside, as in "a/./b/../c".
TEST(AssetPaths, NormalizeKeepsTheNamesAndRefusesPathsOutsideContent) {
    engine::AssetDatabase assets("content");
    struct Case {
        const char* path;
        const char* normal;  // nullptr: refused
        const char* why;
    };
    const Case cases[] = {
        {"units/Knight", "units/Knight.json", ""},
        {"units/Knight.json", "units/Knight.json", ""},
        {"./units//Knight.json/", "units/Knight.json", ""},
        {"a/./b/../c", nullptr, "leaves content/"},
        {"..", nullptr, "leaves content/"},
        {"/etc/passwd", nullptr, "relative to content/"},
        {"a\\b", nullptr, "relative to content/"},
        {"c:x", nullptr, "relative to content/"},
        {"", nullptr, "empty asset path"},
        {"./", nullptr, "empty asset path"},
        {"x.json", "x.json", ""},
        {"js", "js.json", ""},
    };
    for (const Case& c : cases) {
        std::string why;
        auto out = assets.Normalize(c.path, why);
        // A null normal form means the path must be refused, and then the reason is checked in
        // place of the result.
        if (c.normal) {
            ASSERT_TRUE(out) << c.path << ": " << why;
            EXPECT_EQ(*out, c.normal) << c.path;
        } else {
            EXPECT_FALSE(out) << c.path;
            EXPECT_NE(why.find(c.why), std::string::npos) << c.path << ": " << why;
        }
    }
    std::string why;
    // This variant tidies the path in the same way but leaves the file's own suffix alone, where
    // Normalize would have added ".json".
    EXPECT_EQ(assets.NormalizeFile("meshes/./Base.glb", why), "meshes/Base.glb") << "no suffix for files";
}
