// Timed input for headless and window runs (--script FILE): one JSON object per line, in time
// order; points are pixels of the 1080 x 1920 phone from its bottom-left.
//   {"t":1.0,"touch":"began","x":540,"y":960}      also moved, stationary, ended, cancelled; "finger":1
//   {"t":1.0,"mouse":"down","x":540,"y":960}       also move, up
//   {"t":2.0,"press":"PlayButton"}                 a full press and release on that object's widget
//   {"t":3.0,"axis":"Horizontal","value":1}
//   {"t":4.0,"call":"PlayerHealth.TakeDamage","args":[1000]}   a registered operation of a scene
//                                                  object or data asset, as a wired event calls it
//   {"t":5.0,"ad":"finish"}                        the full-screen ad on show is watched to the end
//   {"t":5.0,"ad":"close"}                         ... or closed early (no reward)
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/value.h"

namespace sw {

class Engine;
class Registry;

struct ScriptEvent {
    enum class Kind { Touch, Mouse, Press, Axis, Call, Ad } kind = Kind::Touch;
    double t = 0;
    std::string action;    // touch phase, mouse action, object name, axis name, call target or ad action
    std::string operation; // calls: the operation's name
    DataValue args;        // calls: the arguments, an array of none or one
    int finger = 0;
    float x = 0, y = 0;
    float value = 0;
    int line = 0;
};

// Parses a whole script; on a bad line returns false with a message naming the line number.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error);
bool loadScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

// What a script drives (the input state and the UI); the app connects it.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void touch(int finger, const std::string& phase, float x, float y) = 0;
    virtual void mouse(const std::string& action, float x, float y) = 0;
    // False when no active button has that object name.
    virtual bool press(const std::string& objectName) = 0;
    virtual void axis(const std::string& name, float value) = 0;
    // Empty when the operation was called, else why not.
    virtual std::string call(const std::string& name, const std::string& operation,
                             const DataValue* argument) = 0;
    // "finish" or "close" on the full-screen ad; empty when done, else why not (no ad on show).
    virtual std::string ad(const std::string& action) = 0;
};

// Something a line could not do when its time came (the run goes on).
struct ScriptProblem {
    int line = 0;
    bool error = false; // calls that failed are errors; presses that found nothing and ad lines
                        // with no ad on show are warnings
    std::string text;   // "Script line N: ..."
};

// Plays the events whose time has come, in order.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Feeds every event with t <= now; returns what could not be done (presses that found no
    // button, calls that found no object, asset or operation).
    std::vector<ScriptProblem> feed(double now, ScriptTarget& target);
    bool finished() const { return next_ >= events_.size(); }
    double lastTime() const { return events_.empty() ? 0 : events_.back().t; }
    // Lines fed so far whose call failed (a run with any ends with exit status 2).
    int errorCount() const { return errors_; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
    int errors_ = 0;
};

// A script played into an Engine, the same in window and headless runs: touches and the mouse
// through its Input (points scaled from the phone to the World's screen), presses through its
// UiSystem, calls through the registry. Lines are due by the World's unscaled time at the start of
// a frame; what they could not do goes to the World's log.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptEvent> events, Engine& engine, Registry& registry);
    ~ScriptRunner();
    // Feeds the lines due now; call while the frame's input is fed.
    void feed();
    bool empty() const { return empty_; }
    bool finished() const { return player_.finished(); }
    double lastTime() const { return player_.lastTime(); }
    int errorCount() const { return player_.errorCount(); }

private:
    class Target;
    ScriptPlayer player_;
    Engine& engine_;
    std::unique_ptr<Target> target_;
    bool empty_;
};

} // namespace sw
