#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace UnitStateMachine {

// The fixed name a concrete state carries; several states may share one.
enum class StateName : std::int32_t {
    Attacking = 0,
    Idle = 1,
    FollowingTarget = 2,
    GoToObjective = 3,
    ClearPath = 4,
    Incapacitated = 5,
    Wait = 6,
    GoToRallyingPoint = 7,
    HoldRallyingPoint = 8,
};

constexpr auto EnumEntries(StateName) {
    return std::array{std::pair{StateName::Attacking, "Attacking"},
                      std::pair{StateName::Idle, "Idle"},
                      std::pair{StateName::FollowingTarget, "FollowingTarget"},
                      std::pair{StateName::GoToObjective, "GoToObjective"},
                      std::pair{StateName::ClearPath, "ClearPath"},
                      std::pair{StateName::Incapacitated, "Incapacitated"},
                      std::pair{StateName::Wait, "Wait"},
                      std::pair{StateName::GoToRallyingPoint, "GoToRallyingPoint"},
                      std::pair{StateName::HoldRallyingPoint, "HoldRallyingPoint"}};
}

// The member name ("Attacking"), or the number for a value outside the enumeration.
std::string StateNameText(StateName name);

}  // namespace UnitStateMachine
