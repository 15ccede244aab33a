/*
 * Tests the transform hierarchy: how local values combine into world values, what re-parenting
 * keeps, and when kept world values and change counters must move on. The later tests build a
 * small chain, read it so that its world values are held, change something and compare the result
 * with a second chain that had no such earlier read. Version tells whether a transform's world
 * values may have changed, including through an ancestor; StructureChanges does the same for the
 * order of the hierarchy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"

namespace {
// The tolerance applies to each component separately, and the first vector is printed on failure.
void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}
}  // namespace

TEST(Transform, ParentingComposesPositionRotationAndScale) {
    engine::Host host;
    auto* parent = engine::CreateObject("parent");
    auto* child = engine::CreateObject("child", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetLocalPosition({0, 0, 1});
    // Local +z of a parent turned 90° about y points to world +x; the parent's scale doubles it.
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 2});

    // This is the parent's own origin, so the local position must come out as zero whatever the
    // parent's turn and scale.
    child->transform().SetPosition({10, 0, 0});
    ExpectNear(child->transform().LocalPosition(), {0, 0, 0});
}

TEST(Transform, ReparentingKeepsWorldPoseAndOrder) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    auto* c = engine::CreateObject("c");
    a->transform().SetPosition({1, 2, 3});
    b->transform().SetPosition({5, 0, 0});
    c->transform().SetPosition({0, 1, 0});
    // c is attached before a although it was created later, so the child order checked below comes
    // from attachment and not from creation.
    c->transform().SetParent(&b->transform());
    a->transform().SetParent(&b->transform());
    ExpectNear(a->transform().Position(), {1, 2, 3});
    // b is neither turned nor scaled, so the local position is the plain difference: (1,2,3) -
    // (5,0,0) = (-4,2,3).
    ExpectNear(a->transform().LocalPosition(), {-4, 2, 3});
    ASSERT_EQ(b->transform().ChildCount(), 2u);
    EXPECT_EQ(&b->transform().GetChild(0)->sceneObject(), c);
    EXPECT_EQ(b->transform().Find("a"), &a->transform());
    // A parent cannot become its own descendant's child.
    b->transform().SetParent(&a->transform());
    // The refused call leaves b a root, with a still below it.
    EXPECT_EQ(b->transform().Parent(), nullptr);
    a->transform().SetParent(nullptr);
    EXPECT_EQ(a->GetScene(), b->GetScene());
    ExpectNear(a->transform().Position(), {1, 2, 3});
}

namespace {

// A three-level chain with an unrelated root beside it.
struct Chain {
    engine::Transform *top, *middle, *leaf, *other;
    Chain() {
        top = &engine::CreateObject("top")->transform();
        middle = &engine::CreateObject("middle", &top->sceneObject())->transform();
        leaf = &engine::CreateObject("leaf", &middle->sceneObject())->transform();
        other = &engine::CreateObject("other")->transform();
        top->SetLocalPosition({1, 2, 3});
        top->SetLocalEulerAngles({10, 20, 30});
        middle->SetLocalPosition({0, 1, 0});
        middle->SetLocalScale({2, 1, 3});
        leaf->SetLocalPosition({1, 0, 1});
        other->SetLocalPosition({-5, 0, 0});
        other->SetLocalEulerAngles({0, 45, 0});
    }
};

struct World {
    glm::mat4 matrix, inverse;
    glm::vec3 position, scale;
    glm::quat rotation;
    // Exact equality is intended: two chains given the same local values go through the same
    // arithmetic, and a tolerance could hide a slightly outdated value.
    bool operator==(const World& o) const {
        return matrix == o.matrix && inverse == o.inverse && position == o.position && scale == o.scale &&
               rotation == o.rotation;
    }
};
// Asks for the matrices as well as the separate position, scale and rotation, so that kept values
// of either sort are brought up to date and compared.
World Read(const engine::Transform& t) {
    return {t.LocalToWorldMatrix(), t.WorldToLocalMatrix(), t.Position(), t.LossyScale(), t.Rotation()};
}

}  // namespace

// World values are kept between reads: after any change above or at a transform they are what a
// chain read for the first time gives, and the version tells the change.
TEST(Transform, KeptWorldValuesFollowEveryChange) {
    using Change = void (*)(Chain&);
    // The captureless lambdas convert to plain function pointers, which lets one change be applied
    // to both chains. Passing false to SetParent keeps the local values, so the world pose moves;
    // without it the world pose is kept and the local values are recomputed.
    const std::pair<const char*, Change> cases[] = {
        {"top moved",
         [](Chain& c) {
             c.top->SetLocalPosition({4, 0, 0});
         }},
        {"top turned", [](Chain& c) { c.top->SetLocalRotation(glm::quat(glm::vec3(0.3f, 0, 0))); }},
        {"top turned by angles",
         [](Chain& c) {
             c.top->SetLocalEulerAngles({0, 90, 0});
         }},
        {"top scaled",
         [](Chain& c) {
             c.top->SetLocalScale({3, 3, 3});
         }},
        {"middle placed in the world",
         [](Chain& c) {
             c.middle->SetPosition({7, 7, 7});
         }},
        {"middle turned in the world",
         [](Chain& c) { c.middle->SetRotation(glm::quat(glm::vec3(0, 1, 0))); }},
        {"leaf moved",
         [](Chain& c) {
             c.leaf->SetLocalPosition({0, 0, 5});
         }},
        {"leaf reparented", [](Chain& c) { c.leaf->SetParent(c.other, false); }},
        {"middle reparented keeping its pose", [](Chain& c) { c.middle->SetParent(c.other); }},
        {"top put under other", [](Chain& c) { c.top->SetParent(c.other, false); }},
    };
    for (const auto& [name, change] : cases) {
        engine::Host host;
        Chain kept;
        // Without this read nothing would be held yet, and the later comparison could not reveal
        // an outdated value.
        for (auto* t : {kept.top, kept.middle, kept.leaf, kept.other}) Read(*t);  // values kept now
        const std::uint64_t before = kept.leaf->Version();
        change(kept);
        // Built after the first chain was changed and not read before its own change, so its
        // values serve as the reference.
        Chain fresh;
        change(fresh);
        EXPECT_EQ(Read(*kept.leaf), Read(*fresh.leaf)) << name;
        // When just the leaf changed, this also shows that its parent's values stayed as they
        // were.
        EXPECT_EQ(Read(*kept.middle), Read(*fresh.middle)) << name;
        // Must differ even where the leaf's own local values were not written, as when top is
        // moved.
        EXPECT_NE(kept.leaf->Version(), before) << name;
        const std::uint64_t after = kept.leaf->Version();
        // Bringing the values up to date again must not itself count as a change in the check
        // below.
        Read(*kept.leaf);
        kept.other->SetLocalPosition({9, 9, 9});
        // In the three re-parenting cases the leaf ends up below other, where moving other is a
        // related change; the version is compared just for the remaining cases.
        const bool underOther = kept.leaf->IsChildOf(*kept.other);
        if (!underOther) {
            EXPECT_EQ(kept.leaf->Version(), after) << name << ": an unrelated change";
        }
    }
}

// Writing the values a transform already holds is no change; a value equal but not the same bits
// (-0 for 0) is one.
TEST(Transform, WritingTheSameValuesKeepsTheVersion) {
    engine::Host host;
    Chain c;
    Read(*c.leaf);
    // The writes below go to the leaf's ancestors, so its version would reveal a change passed
    // down from them.
    const std::uint64_t before = c.leaf->Version();
    c.top->SetLocalPosition(c.top->LocalPosition());
    c.top->SetLocalRotation(c.top->LocalRotation());
    c.middle->SetLocalScale(c.middle->LocalScale());
    EXPECT_EQ(c.leaf->Version(), before);
    // The same numbers the chain was built with, now from a literal instead of a read-back value.
    c.top->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(c.leaf->Version(), before) << "the same position again";
    c.other->SetLocalPosition({0, 0, 0});
    Read(*c.other);
    const std::uint64_t other = c.other->Version();
    // Since -0.f == 0.f is true, a comparison with == would miss this write; the version can tell
    // the two apart through their bits.
    c.other->SetLocalPosition({-0.f, 0, 0});
    EXPECT_NE(c.other->Version(), other);
}

TEST(Transform, MovingAmongSiblingsChangesWhatASearchBelowFindsFirst) {
    engine::Host host;
    auto* parent = engine::CreateObject("parent");
    auto* a = engine::CreateObject("a", parent);
    auto* b = engine::CreateObject("b", parent);
    const std::uint64_t before = engine::SceneObject::StructureChanges();
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(parent->transform().GetChild(0), &b->transform());
    EXPECT_EQ(parent->transform().GetChild(1), &a->transform());
    // No object was added, removed or given another parent here, yet a search that takes the first
    // match could now reach b before a, so the counter has to move for order alone.
    EXPECT_NE(engine::SceneObject::StructureChanges(), before) << "answers kept from before may not hold";
}
