#include <gtest/gtest.h>

#include "engine/core/ComponentClass.h"
#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"

namespace {

class Tappable {
public:
    virtual ~Tappable() = default;
    virtual int Taps() const = 0;
};
class Base : public engine::Component {};
class Derived : public Base {};
class Other : public engine::Component, public Tappable {
public:
    int Taps() const override { return 3; }
};
// The interface before the component: it lies ahead of the component in the object.
class TappableFirst : public Tappable, public engine::Component {
public:
    int Taps() const override { return 5; }
};

}  // namespace

// Lookups by type find a component of that class or one derived from it, or behind an interface,
// and keep finding the same however often they are asked (the answers are kept per class).
TEST(ComponentClass, LookupsByTypeFollowTheClassHierarchy) {
    engine::Host host;
    auto* o = engine::CreateObject("o");
    auto* other = o->AddComponent<Other>();
    auto* derived = o->AddComponent<Derived>();
    auto* plain = engine::CreateObject("p")->AddComponent<Base>();
    auto* first = engine::CreateObject("f")->AddComponent<TappableFirst>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o->GetComponent<Base>(), derived);
        EXPECT_EQ(o->GetComponent<Derived>(), derived);
        EXPECT_EQ(o->GetComponent<Other>(), other);
        ASSERT_NE(o->GetComponent<Tappable>(), nullptr);
        EXPECT_EQ(o->GetComponent<Tappable>(), static_cast<Tappable*>(other));
        EXPECT_EQ(o->GetComponent<Tappable>()->Taps(), 3);
        EXPECT_EQ(o->GetComponent<engine::Component>(), other) << "the first of all";
        EXPECT_EQ(plain->GetComponent<Derived>(), nullptr) << "a base is not its derived class";
        EXPECT_EQ(plain->GetComponent<Tappable>(), nullptr);
        EXPECT_EQ(first->GetComponent<Tappable>(), static_cast<Tappable*>(first));
        EXPECT_EQ(first->GetComponent<Tappable>()->Taps(), 5);
        EXPECT_EQ(o->GetComponents<engine::Component>().size(), 2u);
    }
    EXPECT_NE(engine::ComponentClass::IdOf(*derived), engine::ComponentClass::IdOf(*plain));
    EXPECT_EQ(engine::ComponentClass::IdOf(*plain), engine::ComponentClass::IdOf(*plain));
    engine::Destroy(derived);
    EXPECT_EQ(o->GetComponent<Base>(), nullptr) << "one being destroyed is not found";
}
