#pragma once
#include <vector>

#include "engine/core/ContentError.h"

namespace app {

// What the field levels need beyond loading: every level scene the field level manager of the
// main scene plays exists, each field level has a mission, and the card a level gives is of an
// arena the player has reached by then (the arena of the level's number).
class FieldContentCheck {
public:
    static void Check(std::vector<engine::ContentError>& errors);
};

}  // namespace app
