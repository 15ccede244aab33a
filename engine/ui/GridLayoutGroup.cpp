/*
 * Lays children out in equal cells. Rebuild first settles how many columns and rows there are,
 * from the constraint or from the space, then measures the block of cells in use and aligns it in
 * the rectangle. Last, it turns each child's index into a column and row, mirrors them for the
 * start corner and sets the child's position and size on both axes.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::AppendSettings(Key& key) const {
    // The base settings come first, then each field that Rebuild reads from this class. A new
    // setting must be appended too, or the key stays the same when it changes.
    LayoutGroup::AppendSettings(key);
    Append(key, cellSize_);
    Append(key, spacing_);
    Append(key, static_cast<std::uint32_t>(startCorner_));
    Append(key, static_cast<std::uint32_t>(startAxis_));
    Append(key, static_cast<std::uint32_t>(constraint_));
    Append(key, static_cast<std::uint32_t>(constraintCount_));
}

void GridLayoutGroup::Rebuild() {
    auto children = LayoutChildren();
    int count = static_cast<int>(children.size());
    // The clamps below have count as an upper limit, which must not fall under their lower limit
    // of 1.
    if (count == 0) return;
    glm::vec2 size = OwnRect()->Size();
    int n = std::max(1, constraintCount_);
    auto fit = [&](int axis) {
        float step = cellSize_[axis] + spacing_[axis];
        if (step <= 0.f) return INT_MAX;
        float inner = size[axis] - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
        // One spacing is added because n cells have only n - 1 gaps: an inner width of 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a
        // cell that just fits.
        return std::max(1, static_cast<int>(std::floor((inner + spacing_[axis] + 0.001f) / step)));
    };
    auto perLine = [&](int cells) {
        // Rounds up, so 7 children in lines of 3 need 3 lines. Taking off 0.001 stops rounding
        // error from adding a line to an exact fit.
        return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cells) - 0.001f));
    };
    int cellsX = 1, cellsY = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            cellsX = n;
            cellsY = perLine(cellsX);
            break;
        case Constraint::FixedRowCount:
            cellsY = n;
            cellsX = perLine(cellsY);
            break;
        case Constraint::Flexible:
            cellsX = fit(0);
            cellsY = fit(1);
            break;
    }
    // Relies on the order of Corner: bit 0 means right and bit 1 means lower, so LowerLeft, 2,
    // gives cornerX 0 and cornerY 1.
    int corner = static_cast<int>(startCorner_);
    int cornerX = corner % 2, cornerY = corner / 2;
    int cellsPerMainAxis, actualX, actualY;
    if (startAxis_ == StartAxis::Horizontal) {
        cellsPerMainAxis = cellsX;
        // Counts only the columns in use: 2 children where 3 would fit make a block 2 wide, which
        // is what gets aligned.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, perLine(cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, perLine(cellsPerMainAxis));
    }
    glm::vec2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    glm::vec2 start(StartOffset(0, required.x), StartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis_ == StartAxis::Horizontal) {
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Mirrors within the block in use: with 2 columns, the first child goes to column 1 and
        // the second to column 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace engine
