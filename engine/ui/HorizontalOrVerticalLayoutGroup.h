#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places its children in a row (or a column), in hierarchy order. Along the row each child gets
// its preferred size (its layout element's, else nothing when the group controls the size, else
// its present size), shrunk towards its minimum when the row is short, plus its flexible share of
// the space left; force-expand gives every child a share of at least 1. Across the row a
// controlled child fills the row's inner height (up to its preferred size unless it is flexible).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    void Rebuild() override;

    float Spacing() const { return spacing_; }
    void SetSpacing(float s) {
        spacing_ = s;
        SettingsChanged();
    }
    bool ChildForceExpandWidth() const { return childForceExpandWidth_; }
    bool ChildForceExpandHeight() const { return childForceExpandHeight_; }
    bool ChildControlWidth() const { return childControlWidth_; }
    bool ChildControlHeight() const { return childControlHeight_; }
    void SetChildForceExpandWidth(bool on) {
        childForceExpandWidth_ = on;
        SettingsChanged();
    }
    void SetChildForceExpandHeight(bool on) {
        childForceExpandHeight_ = on;
        SettingsChanged();
    }
    void SetChildControlWidth(bool on) {
        childControlWidth_ = on;
        SettingsChanged();
    }
    void SetChildControlHeight(bool on) {
        childControlHeight_ = on;
        SettingsChanged();
    }

    template <class T>
    static void Describe(Fields<T>& f) {
        LayoutGroup::Describe(f);
        f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing_)
            .Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_)
            .Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_)
            .Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_)
            .Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
    }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void AppendSettings(Key& key) const override;

private:
    struct Sizes {
        float min = 0.f, preferred = 0.f, flexible = 0.f;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    void LayOutAxis(const std::vector<RectTransform*>& children, int axis);

    bool vertical_;
    float spacing_ = 0.f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

}  // namespace engine
