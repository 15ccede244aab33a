/*
 * Appends lifecycle hook calls to one ordered list, so a test can drive the engine and compare the
 * exact sequence across several components. Entries stay until taken, so anything left by earlier
 * steps shows up in the next result.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace testsupport {

// Shared call log for lifecycle tests.
inline std::vector<std::string>& Calls() {
    // An inline function's static is one object program-wide, so every source file shares this
    // list.
    static std::vector<std::string> calls;
    return calls;
}

// Records each lifecycle hook as "<tag>.<Hook>".
class Recorder : public engine::Component {
public:
    std::string tag = "r";
    void Awake() override { Calls().push_back(tag + ".Awake"); }
    void OnEnable() override { Calls().push_back(tag + ".OnEnable"); }
    void Start() override { Calls().push_back(tag + ".Start"); }
    void Update() override { Calls().push_back(tag + ".Update"); }
    void LateUpdate() override { Calls().push_back(tag + ".LateUpdate"); }
    void OnDisable() override { Calls().push_back(tag + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { Calls().push_back(tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { Calls().push_back(tag + ".Quit"); }
};

// Calls() since the last Take, then clears it.
inline std::vector<std::string> Take() {
    // Plain auto copies the list despite the returned reference, so the clear below leaves the
    // result intact.
    auto out = Calls();
    Calls().clear();
    return out;
}

}  // namespace testsupport
