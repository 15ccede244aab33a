#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class LayoutElement;
class RectTransform;
class SceneObject;
class Transform;

// Inner margins of a layout group.
struct RectOffset {
    float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    static void Describe(Fields<RectOffset>& f) {
        f.Add("left", &RectOffset::left)
            .Add("right", &RectOffset::right)
            .Add("top", &RectOffset::top)
            .Add("bottom", &RectOffset::bottom);
    }
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

constexpr auto EnumEntries(ChildAlignment) {
    return std::array{std::pair{ChildAlignment::UpperLeft, "UpperLeft"},
                      std::pair{ChildAlignment::UpperCenter, "UpperCenter"},
                      std::pair{ChildAlignment::UpperRight, "UpperRight"},
                      std::pair{ChildAlignment::MiddleLeft, "MiddleLeft"},
                      std::pair{ChildAlignment::MiddleCenter, "MiddleCenter"},
                      std::pair{ChildAlignment::MiddleRight, "MiddleRight"},
                      std::pair{ChildAlignment::LowerLeft, "LowerLeft"},
                      std::pair{ChildAlignment::LowerCenter, "LowerCenter"},
                      std::pair{ChildAlignment::LowerRight, "LowerRight"}};
}

// Base of the components that place their children's rectangles. The layout is applied when the
// group is enabled, after a frame's late updates when anything it reads has changed since it was
// last applied (so that tweened sizes and spacings take effect the same frame), or at once with
// Rebuild. What it reads: its settings, its own size and pivot, its children in order with their
// activity, rectangles and layout elements; a child's rectangle moved or resized by anyone else
// counts as a change too, so the layout is put back as before. Inactive children and children
// whose layout element ignores layout are left alone.
class LayoutGroup : public Component {
public:
    void OnEnable() override;
    void LateUpdate() override;
    virtual void Rebuild() = 0;

    const RectOffset& Padding() const { return padding_; }
    void SetPadding(const RectOffset& p) {
        padding_ = p;
        SettingsChanged();
    }
    ChildAlignment GetChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(ChildAlignment a) {
        childAlignment_ = a;
        SettingsChanged();
    }

    template <class T>
    static void Describe(Fields<T>& f) {
        f.Add("padding", &LayoutGroup::padding_).Add("childAlignment", &LayoutGroup::childAlignment_);
    }

protected:
    // What a layout reads, flattened to compare bit for bit.
    using Key = std::vector<std::uint32_t>;
    // Inline: a layout reads its key every frame.
    static void Append(Key& key, std::uint32_t v) { key.push_back(v); }
    static void Append(Key& key, float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        key.push_back(bits);
    }
    static void Append(Key& key, glm::vec2 v) {
        Append(key, v.x);
        Append(key, v.y);
    }
    static void Append(Key& key, const void* p) {
        const auto bits = reinterpret_cast<std::uintptr_t>(p);
        key.push_back(static_cast<std::uint32_t>(bits));
        if constexpr (sizeof(bits) > 4)
            key.push_back(static_cast<std::uint32_t>(static_cast<std::uint64_t>(bits) >> 32));
    }
    // Appends the settings a subclass lays out by.
    virtual void AppendSettings(Key& key) const;
    // Every setter of a setting AppendSettings appends calls this.
    void SettingsChanged() { ++settingsChanges_; }

    std::vector<RectTransform*> LayoutChildren() const;
    RectTransform* OwnRect() const;
    // Offset from the start edge (left, or top) that aligns `required` units in the group.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Places a child from the left (axis 0) or the top (axis 1) edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    RectOffset padding_;
    ChildAlignment childAlignment_ = ChildAlignment::UpperLeft;

private:
    // The rectangle and layout element of each child as the key last found them, kept while
    // SceneObject::StructureChanges stays at partsAt_ (GetComponent's answers hold till then).
    struct ChildParts {
        const SceneObject* object = nullptr;
        const RectTransform* rect = nullptr;
        const LayoutElement* element = nullptr;
    };
    // What the layout reads of one child, as words (pointers split in two), compared bit for bit
    // in one go.
    struct ChildKey {
        std::uint32_t words[29];
        bool operator==(const ChildKey& o) const { return std::memcmp(words, o.words, sizeof words) == 0; }
    };
    // What moves on whenever a child's read could differ: its local x and y, the changes of its
    // rectangle, the setter calls of its layout element, and its activity. While a child's stamp
    // holds, its key holds too.
    struct ChildStamp {
        std::uint32_t x = 0, y = 0;
        std::uint32_t rectChanges = 0;
        std::uint32_t elementChanges = 0;
        std::uint32_t flags = 0;
        bool operator==(const ChildStamp&) const = default;
    };
    static ChildStamp StampChild(const Transform& t, const ChildParts& parts);
    // Reads what the layout reads; true when it is what the last read found. Either way the
    // read is kept for the next.
    bool ReadKey() const;
    static void ReadChild(const Transform& t, const ChildParts& parts, ChildKey& out);
    void RebuildAndRemember();

    mutable Key key_;                          // settings, own size and pivot as the last read found them
    mutable Key scratch_;                      // this read's, kept to reuse its storage
    mutable std::vector<ChildKey> childKeys_;  // each child as the last read found it
    mutable std::vector<ChildStamp> stamps_;   // each child's stamp when childKeys_ was read
    bool haveKey_ = false;
    // The settings' changes, own size and pivot when key_ was read: while they hold, key_ holds.
    struct OwnStamp {
        std::uint32_t settings = 0;
        std::uint32_t words[4] = {};
        bool operator==(const OwnStamp&) const = default;
    };
    std::uint32_t settingsChanges_ = 0;
    mutable OwnStamp ownStamp_;
    mutable bool haveOwnStamp_ = false;
    mutable const RectTransform* ownRect_ = nullptr;  // as of partsAt_
    mutable std::vector<ChildParts> parts_;
    mutable std::uint64_t partsAt_ = ~std::uint64_t{0};
};

}  // namespace engine
