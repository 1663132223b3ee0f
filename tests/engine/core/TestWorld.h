/*
 * Gives tests a component that makes engine callbacks visible: lifecycle hooks append to one
 * journal in call order, while the three update hooks only raise counters on the instance.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <string>
#include <vector>

namespace testing_support {

// Records every hook it gets, as "name:Hook", into a shared journal.
class Recorder : public engine::Component {
public:
    static std::vector<std::string>& Journal() {
        // Shared by all recorders and alive until the process ends, so entries from one test
        // remain for the next unless cleared.
        static std::vector<std::string> j;
        return j;
    }
    std::string label = "r";
    void Awake() override { Journal().push_back(label + ":Awake"); }
    void OnEnable() override { Journal().push_back(label + ":OnEnable"); }
    void Start() override { Journal().push_back(label + ":Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Journal().push_back(label + ":OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ":OnDestroy"); }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
};

}  // namespace testing_support
