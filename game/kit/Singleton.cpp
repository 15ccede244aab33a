/*
 * Collects one reset function per singleton class and runs them all on request; the list is kept,
 * so later resets work too.
 */
#include "game/kit/Singleton.h"

#include <algorithm>
#include <vector>

namespace TARVENGameKit {

namespace {
std::vector<SingletonRegistry::ResetFn>& Tracked() {
    static std::vector<SingletonRegistry::ResetFn> list;
    return list;
}
}  // namespace

void SingletonRegistry::Track(ResetFn reset) {
    auto& list = Tracked();
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void SingletonRegistry::ResetAll() {
    for (ResetFn reset : Tracked()) reset();
}

}  // namespace TARVENGameKit
