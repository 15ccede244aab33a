/*
 * Checks how a combined transition folds its children into one answer, and how many children it
 * asks on the way. Each leaf is a FlagTransition that reads one flag of a TestUnit and notes its
 * number in the unit's evaluated list, so that list shows where evaluation stopped. One test runs
 * a table of flat combinations; the other nests an inverted "or" inside an "and".
 */
#include "game/units/statemachine/CombinedStateTransition.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "game/units/statemachine/StateMachineTestTypes.h"

namespace smtest {
namespace {

using Op = UnitStateMachine::CombinedStateTransitionOperator;

// The flag value and the child's own not: {false, true} is a child that holds.
struct Child {
    bool value;
    bool invert = false;
};

struct Case {
    const char* name;
    Op op;
    std::vector<Child> children;
    bool invert;
    bool expected;
    // Indexes of the children asked, in order. An index left out shows the short circuit.
    std::vector<int> evaluated;
};

TEST(CombinedStateTransition, CombinesChildrenLeftToRightWithShortCircuit) {
    // With no children "and" gives true and "or" gives false, and the outer not is applied last:
    // in "or, not" false, true folds to true, then becomes false. An operator outside the enum
    // gives false without asking its child, though that child holds.
    const Case cases[] = {
        {"empty and", Op::and_, {}, false, true, {}},
        {"empty or", Op::or_, {}, false, false, {}},
        {"empty and, not", Op::and_, {}, true, false, {}},
        {"empty or, not", Op::or_, {}, true, true, {}},
        {"and all true", Op::and_, {{true}, {true}, {true}}, false, true, {0, 1, 2}},
        {"and stops at first false", Op::and_, {{true}, {false}, {true}}, false, false, {0, 1}},
        {"and with inverted child", Op::and_, {{true}, {false, true}}, false, true, {0, 1}},
        {"or stops at first true", Op::or_, {{false}, {true}, {true}}, false, true, {0, 1}},
        {"or none true", Op::or_, {{false}, {false}}, false, false, {0, 1}},
        {"or with inverted child", Op::or_, {{true, true}, {false}}, false, false, {0, 1}},
        {"or, not", Op::or_, {{false}, {true}}, true, false, {0, 1}},
        {"unknown operator", static_cast<Op>(2), {{true}}, false, false, {}},
    };
    engine::Host host;
    TestUnit* unit = engine::CreateObject("Grunt")->AddComponent<TestUnit>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<FlagTransition>> children;
        TestCombined combined;
        combined.operator_ = c.op;
        combined.not_ = c.invert;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            children.push_back(std::make_unique<FlagTransition>(static_cast<int>(i), c.children[i].invert));
            combined.transistions.push_back(children.back().get());
            unit->flags[i] = c.children[i].value;
        }
        // One unit serves the whole table. Its flags are not reset, but a case writes each flag
        // its children read.
        unit->evaluated.clear();
        EXPECT_EQ(combined.TransitionPredicate(*unit), c.expected);
        EXPECT_EQ(unit->evaluated, c.evaluated);
    }
}

TEST(CombinedStateTransition, NestedCombinationsApplyEachLevelsNot) {
    engine::Host host;
    TestUnit* unit = engine::CreateObject("Grunt")->AddComponent<TestUnit>();
    // not (flag0 or flag1), and flag2
    FlagTransition f0(0), f1(1), f2(2);
    TestCombined inner;
    inner.operator_ = Op::or_;
    inner.not_ = true;
    inner.transistions = {&f0, &f1};
    TestCombined outer;
    outer.operator_ = Op::and_;
    outer.transistions = {&inner, &f2};

    unit->flags[2] = true;
    EXPECT_TRUE(outer.TransitionPredicate(*unit));
    unit->flags[1] = true;
    unit->evaluated.clear();
    EXPECT_FALSE(outer.TransitionPredicate(*unit));
    EXPECT_EQ(unit->evaluated, (std::vector<int>{0, 1}));  // the inner result stopped the outer and
}

}  // namespace
}  // namespace smtest
