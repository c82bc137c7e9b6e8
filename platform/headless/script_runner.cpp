// A script played into an Engine: the same paths as a finger, a press or a wired event.
#include "engine/data/data.h"
#include "engine/input/input.h"
#include "engine/services/services.h"
#include "engine/ui/ui.h"
#include "platform/headless/headless.h"
#include "platform/headless/script.h"

namespace sw {

// Translates each script action into a call on the Engine's input, UI, services or registry. It
// holds references only, so the Engine and the Registry must outlive it.
class ScriptRunner::Target final : public ScriptTarget {
public:
    Target(Engine& engine, Registry& registry) : engine_(engine), registry_(registry) {}
    void touch(int finger, const std::string& phase, float x, float y) override {
        // A phase name that is not recognised feeds nothing and reports no problem.
        if (auto p = touchPhaseFromName(phase)) engine_.input().feedTouch(finger, *p, toScreen(x, y));
    }
    void mouse(const std::string& action, float x, float y) override {
        // Everything except "move" is a change of button 0: "down" presses it and any other word
        // releases it.
        if (action == "move")
            engine_.input().feedMousePosition(toScreen(x, y));
        else
            engine_.input().feedMouseButton(0, action == "down", toScreen(x, y));
    }
    bool press(const std::string& name) override {
        // Any result other than Pressed becomes false, which the player turns into a warning.
        return engine_.ui().pressByName(name) == PressResult::Pressed;
    }
    void axis(const std::string& name, float value) override { engine_.input().setAxisInput(name, value); }
    std::string call(const std::string& name, const std::string& operation,
                     const DataValue* argument) override {
        return callOperationByName(engine_.world(), registry_, name, operation, argument);
    }
    std::string ad(const std::string& action) override {
        // Ad lines act only on the simulated network. Its absence and a hidden overlay each return
        // a reason, so neither ad action is attempted.
        auto* ads = engine_.world().services().get<SimulatedAdNetwork>();
        if (!ads) return "no simulated ad network in this run";
        if (!ads->overlay().visible) return "no full-screen ad on show to " + action;
        if (action == "finish")
            ads->skipToEnd();
        else
            ads->closeEarly();
        return {};
    }

private:
    // Script points are on the phone's screen; a window of another size gets them scaled.
    Vec2 toScreen(float x, float y) const {
        // The size is read for every point, so a resized window is followed. On a screen 720 wide,
        // x 540 becomes 540 * 720 / 1080 = 360.
        const Screen& screen = engine_.world().screen();
        return {x * float(screen.width) / float(kHeadlessWidth),
                y * float(screen.height) / float(kHeadlessHeight)};
    }
    Engine& engine_;
    Registry& registry_;
};

ScriptRunner::ScriptRunner(std::vector<ScriptEvent> events, Engine& engine, Registry& registry)
    : player_(std::move(events)), engine_(engine), target_(std::make_unique<Target>(engine, registry)) {
    // Taken before anything is fed, when finished can be true only for a script with no events.
    // Later it is also true for one that has played out.
    empty_ = player_.finished();
}

// Defined here because destroying the unique_ptr needs the full Target type, which the header only
// declares.
ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::feed() {
    World& world = engine_.world();
    // The player returns its whole list before the loop begins, so messages are logged after all
    // lines due now have been delivered.
    for (const ScriptProblem& problem : player_.feed(world.time().unscaledTime(), *target_)) {
        if (problem.error)
            world.log().error(problem.text);
        else
            world.log().warning(problem.text);
    }
}

} // namespace sw
