#pragma once
#include <functional>

#include <glm/vec2.hpp>

namespace engine {

// Whether the pointer at a screen position is over a UI raycast target. The UI event system
// installs the query; collider taps consult it so that UI in front of the world takes the press.
class PointerBlock {
public:
    using Query = std::function<bool(glm::vec2 screenPosition)>;
    static void SetQuery(Query query) { query_ = std::move(query); }
    static bool IsOverUI(glm::vec2 screenPosition) { return query_ && query_(screenPosition); }
    static void Reset() { query_ = nullptr; }

private:
    static inline Query query_;
};

}  // namespace engine
