/*
 * Holds the settings of a grid layout; the placing is done in Rebuild. The setters store a value
 * and then call SettingsChanged, and AppendSettings adds the same values to the base class's key.
 * A new setting therefore needs its field, a setter that calls SettingsChanged, a line in
 * AppendSettings and one in Describe.
 */
#pragma once
#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Places its children in a grid of equal cells, row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    // The order matters: Rebuild takes the corner's side from the value modulo 2 and its height
    // from the value divided by 2.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    // The direction filled first. With 3 cells to a line, child 5 lands in column 2, row 1 for
    // Horizontal, and in column 1, row 2 for Vertical, counted from the start corner.
    enum class StartAxis { Horizontal, Vertical };
    // Flexible fits as many cells per row (column) as the rectangle holds.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    void Rebuild() override;

    glm::vec2 CellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 s) {
        // The field is stored before the call, so whatever SettingsChanged does already sees the
        // new value.
        cellSize_ = s;
        SettingsChanged();
    }
    glm::vec2 Spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 s) {
        spacing_ = s;
        SettingsChanged();
    }
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) {
        startCorner_ = c;
        SettingsChanged();
    }
    StartAxis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis a) {
        startAxis_ = a;
        SettingsChanged();
    }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c) {
        constraint_ = c;
        SettingsChanged();
    }
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) {
        // Zero and negative counts become 1, as Rebuild divides by this number.
        constraintCount_ = n < 1 ? 1 : n;
        SettingsChanged();
    }

    static void Describe(Fields<GridLayoutGroup>& f) {
        LayoutGroup::Describe(f);
        // These are pointers to the fields, so a value written through them passes by the setters,
        // with their clamp and their SettingsChanged call. Rebuild limits the count to at least 1
        // again for itself.
        f.Add("cellSize", &GridLayoutGroup::cellSize_)
            .Add("spacing", &GridLayoutGroup::spacing_)
            .Add("startCorner", &GridLayoutGroup::startCorner_)
            .Add("startAxis", &GridLayoutGroup::startAxis_)
            .Add("constraint", &GridLayoutGroup::constraint_)
            .Add("constraintCount", &GridLayoutGroup::constraintCount_);
    }

protected:
    void AppendSettings(Key& key) const override;

private:
    glm::vec2 cellSize_{100.f};
    glm::vec2 spacing_{0.f};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    // Read only for the two fixed constraints; Flexible, the default, ignores it.
    int constraintCount_ = 2;
};

// A corner missing from this list would still compile but have no name here.
constexpr auto EnumEntries(GridLayoutGroup::Corner) {
    return std::array{std::pair{GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                      std::pair{GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                      std::pair{GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                      std::pair{GridLayoutGroup::Corner::LowerRight, "LowerRight"}};
}
constexpr auto EnumEntries(GridLayoutGroup::StartAxis) {
    return std::array{std::pair{GridLayoutGroup::StartAxis::Horizontal, "Horizontal"},
                      std::pair{GridLayoutGroup::StartAxis::Vertical, "Vertical"}};
}
constexpr auto EnumEntries(GridLayoutGroup::Constraint) {
    return std::array{std::pair{GridLayoutGroup::Constraint::Flexible, "Flexible"},
                      std::pair{GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                      std::pair{GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"}};
}

}  // namespace engine
