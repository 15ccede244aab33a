/*
 * Exercises weak references to scene objects, components and a plain interface. Targets are
 * created under a live Host and destroyed either at the end of a frame or at once; the references
 * are then tested for emptiness, equality and the pointer they came from. A Ref turns empty by
 * itself when its target goes, yet RefersTo still recognises the old pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace {

struct ITarget {
    virtual ~ITarget() = default;
    virtual int Value() const = 0;
};

// Component and ITarget are separate bases, so the same object can have a different address
// through each of them.
class Target : public engine::Component, public ITarget {
public:
    int Value() const override { return 7; }
};

}  // namespace

TEST(Ref, EmptyAfterDestructionForObjectsComponentsAndInterfaces) {
    engine::Host host;
    auto* o = engine::CreateObject("o");
    auto* t = o->AddComponent<Target>();
    engine::Ref<engine::SceneObject> objRef(o);
    engine::Ref<Target> compRef(t);
    engine::Ref<ITarget> ifaceRef(o->GetComponent<ITarget>());
    ASSERT_TRUE(ifaceRef);
    EXPECT_EQ(ifaceRef->Value(), 7);
    EXPECT_TRUE(ifaceRef == compRef);  // identity, across the interface

    engine::Destroy(o);
    EXPECT_TRUE(ifaceRef);  // destruction waits for the end of the frame
    host.Step(0.f);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(ifaceRef);
    EXPECT_TRUE(ifaceRef == nullptr);
}

TEST(Ref, ComparesByIdentityAndDoesNotKeepAlive) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    engine::Ref<engine::SceneObject> ra(a), ra2(a), rb(b);
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    engine::DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(ra == ra2);  // both empty
    // Two references to a did not keep it; b is the one object left.
    EXPECT_EQ(host.ObjectCount(), 1u);
}

TEST(Ref, RefersToTheObjectItWasMadeFromEvenAfterDestruction) {
    engine::Host host;
    auto* a = engine::CreateObject("a");
    auto* b = engine::CreateObject("b");
    auto* t = a->AddComponent<Target>();
    engine::Ref<engine::SceneObject> ra(a);
    engine::Ref<ITarget> ri(static_cast<ITarget*>(t));
    engine::Ref<engine::SceneObject> none;
    engine::DestroyImmediate(a);
    ASSERT_FALSE(ra);
    EXPECT_TRUE(ra.RefersTo(a));
    EXPECT_FALSE(ra.RefersTo(b));
    // An emptied reference is not the same as one never set: ra does not match nullptr, while none
    // does.
    EXPECT_FALSE(ra.RefersTo(nullptr));
    EXPECT_TRUE(ri.RefersTo(static_cast<ITarget*>(t)));
    EXPECT_TRUE(none.RefersTo(nullptr));
    EXPECT_FALSE(none.RefersTo(b));
}
