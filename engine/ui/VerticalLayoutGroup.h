#pragma once
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// A column from top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    static void Describe(Fields<VerticalLayoutGroup>& f) { HorizontalOrVerticalLayoutGroup::Describe(f); }
};

}  // namespace engine
