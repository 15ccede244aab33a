#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// A row from left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    static void Describe(Fields<HorizontalLayoutGroup>& f) { HorizontalOrVerticalLayoutGroup::Describe(f); }
};

}  // namespace engine
