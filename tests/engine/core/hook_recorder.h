// Components for the core tests: one that writes every hook it receives into a shared journal,
// and one that does nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace sw::test {

struct Recorder : Component {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    Recorder(std::vector<std::string>& j, std::string l) : journal(&j), label(std::move(l)) {}
    void note(const char* what) { journal->push_back(label + ":" + what); }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onFirstFrame() override { note("first"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onLateFrame() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

struct Plain : Component {};

} // namespace sw::test
