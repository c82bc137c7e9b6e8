// Timed input for headless runs (--script FILE): one JSON object per line, in time order.
//   {"t":1.0,"touch":"began","x":540,"y":960}      also moved, stationary, ended, cancelled; "finger":1
//   {"t":1.0,"mouse":"down","x":540,"y":960}       also move, up
//   {"t":2.0,"press":"PlayButton"}                 a full press and release on that object's widget
//   {"t":3.0,"axis":"Horizontal","value":1}
#pragma once

#include <string>
#include <vector>

namespace sw {

struct ScriptEvent {
    enum class Kind { Touch, Mouse, Press, Axis } kind = Kind::Touch;
    double t = 0;
    std::string action; // touch phase, mouse action, object name or axis name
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
};

// Plays the events whose time has come, in order.
class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
    // Feeds every event with t <= now; returns log lines for presses that found no button.
    std::vector<std::string> feed(double now, ScriptTarget& target);
    bool finished() const { return next_ >= events_.size(); }
    double lastTime() const { return events_.empty() ? 0 : events_.back().t; }

private:
    std::vector<ScriptEvent> events_;
    std::size_t next_ = 0;
};

} // namespace sw
