#pragma once
#include <cstdint>
#include <cstring>
#include <limits>

namespace engine {

// Remembers, for one tween, the positions that fall in the loop it is in: the span [from, to) of
// positions p for which p / duration (as the machine divides) lies in [index, index + 1). Within
// it the loop is known without the division, which the next frames then skip; the answer is the
// one the division gives, bit for bit, since a quotient only grows with its dividend.
class LoopSpan {
public:
    // True if pos lies in the remembered loop of a tween of this duration.
    bool Holds(double duration, double pos) const {
        // The same duration bit for bit: one integer comparison.
        std::uint64_t mine, theirs;
        std::memcpy(&mine, &duration_, sizeof mine);
        std::memcpy(&theirs, &duration, sizeof theirs);
        return mine == theirs && from_ <= pos && pos < to_;
    }
    double Index() const { return index_; }

    // Remembers loop `index` (a whole number) of a tween of duration; remembers nothing where the
    // span cannot be found exactly (no positive finite duration, index not below 2^52, overflow).
    void Learn(double duration, double index);
    void Forget() { *this = LoopSpan(); }

private:
    double from_ = std::numeric_limits<double>::infinity();
    double to_ = -std::numeric_limits<double>::infinity();
    double index_ = 0.0;
    double duration_ = 0.0;
};

}  // namespace engine
