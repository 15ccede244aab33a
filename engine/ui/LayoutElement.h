#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

// Sizes a layout group gives this child: minimum, preferred and the share of the extra space
// (flexible). A negative value is unset: the group falls back to the child's own size (minimum
// and preferred) or to no share (flexible).
class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) {
        ignoreLayout_ = on;
        ++changes_;
    }
    float MinWidth() const { return minWidth_; }
    float MinHeight() const { return minHeight_; }
    float PreferredWidth() const { return preferredWidth_; }
    float PreferredHeight() const { return preferredHeight_; }
    float FlexibleWidth() const { return flexibleWidth_; }
    float FlexibleHeight() const { return flexibleHeight_; }
    void SetMinWidth(float v) {
        minWidth_ = v;
        ++changes_;
    }
    void SetMinHeight(float v) {
        minHeight_ = v;
        ++changes_;
    }
    void SetPreferredWidth(float v) {
        preferredWidth_ = v;
        ++changes_;
    }
    void SetPreferredHeight(float v) {
        preferredHeight_ = v;
        ++changes_;
    }
    void SetFlexibleWidth(float v) {
        flexibleWidth_ = v;
        ++changes_;
    }
    void SetFlexibleHeight(float v) {
        flexibleHeight_ = v;
        ++changes_;
    }
    // Both flexible values at once (width, height), as size tweens animate them.
    glm::vec2 FlexibleSize() const { return {flexibleWidth_, flexibleHeight_}; }
    void SetFlexibleSize(glm::vec2 v) {
        flexibleWidth_ = v.x;
        flexibleHeight_ = v.y;
        ++changes_;
    }

    // Moves on at every setter call, so a reader that kept it knows the values it read still hold.
    std::uint32_t Changes() const { return changes_; }

    static void Describe(Fields<LayoutElement>& f) {
        f.Add("ignoreLayout", &LayoutElement::ignoreLayout_)
            .Add("minWidth", &LayoutElement::minWidth_)
            .Add("minHeight", &LayoutElement::minHeight_)
            .Add("preferredWidth", &LayoutElement::preferredWidth_)
            .Add("preferredHeight", &LayoutElement::preferredHeight_)
            .Add("flexibleWidth", &LayoutElement::flexibleWidth_)
            .Add("flexibleHeight", &LayoutElement::flexibleHeight_);
    }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.f;
    float minHeight_ = -1.f;
    float preferredWidth_ = -1.f;
    float preferredHeight_ = -1.f;
    float flexibleWidth_ = -1.f;
    float flexibleHeight_ = -1.f;
    std::uint32_t changes_ = 0;
};

}  // namespace engine
