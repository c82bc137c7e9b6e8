/*
 * Turns script text into a checked, time-ordered list of events and later plays them into a
 * ScriptTarget. Parsing takes one line at a time: the JSON object, its time, then the first kind
 * of action found, whose members and values are checked before the event is stored. It stops at
 * the first bad line. ScriptPlayer then walks the list with an index that moves only forward, so
 * each event is delivered once. Playback relies on the parser's rule that times do not decrease,
 * because it stops at the first event that is not yet due.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "engine/data/value.h"

namespace sw {

namespace {

// The result is false in every case, so a caller can set the message and leave with a single
// return statement.
bool fail(std::string& error, int line, const std::string& why) {
    error = "script line " + std::to_string(line) + ": " + why;
    return false;
}

// Points stay within a few screens of the phone, axis values near -1..1; anything past that is a
// typing slip (and past the float range the conversion itself would be undefined).
constexpr double kMaxCoordinate = 100000;
constexpr double kMaxAxisValue = 1000;
constexpr double kMaxTime = 1e6;

// A missing optional member counts as success and leaves `out` untouched, so the caller's initial
// value serves as the default. A member that is present must be valid even when it is optional.
bool number(const DataValue& obj, const char* key, float& out, bool required, std::string& error, int line,
            double limit = kMaxCoordinate) {
    const DataValue* v = obj.find(key);
    if (!v) return !required || fail(error, line, std::string("needs \"") + key + "\"");
    // The type is tested first, then finiteness, then range, all before the narrowing to float
    // below. The limit itself is accepted: with 1000, both 1000 and -1000 pass.
    if (!v->isNumber() || !std::isfinite(v->asNumber()) || std::fabs(v->asNumber()) > limit)
        return fail(error, line,
                    std::string("\"") + key + "\" must be a number from -" + std::to_string(long(limit)) +
                        " to " + std::to_string(long(limit)));
    out = float(v->asNumber());
    return true;
}

// Each kind of line takes these members and no others.
bool checkMembers(const DataValue& obj, std::initializer_list<std::string_view> allowed, std::string& error,
                  int line) {
    const auto& members = obj.members();
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::string& key = members[i].first;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return fail(error, line, "unknown member \"" + key + "\" for this kind of line");
        // Compares the key with those before it, so a repeat is reported at its second appearance.
        // Lookups by key yield one value, and the other would be lost without a word.
        for (std::size_t j = 0; j < i; ++j)
            if (members[j].first == key) return fail(error, line, "\"" + key + "\" appears twice");
    }
    return true;
}

} // namespace

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, std::string& error) {
    static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
    static const char* mouseActions[] = {"down", "move", "up"};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double lastT = 0;
    // Earlier contents are dropped at once. After a failure `out` holds the events before the bad
    // line, so use it only when the result is true.
    out.clear();
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so the numbers in messages match those in a text
        // editor.
        ++lineNo;
        // The carriage return is in the set because getline strips only the newline, and an empty
        // line of a file with Windows line endings still holds one.
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
        DataValue obj;
        std::string why;
        if (!DataValue::parse(raw, obj, why)) return fail(error, lineNo, why);
        if (!obj.isObject()) return fail(error, lineNo, "must be a JSON object");
        ScriptEvent e;
        e.line = lineNo;
        const DataValue* t = obj.find("t");
        // The upper bound is written as a negated comparison so that NaN, which fails every
        // comparison, is rejected too.
        if (!t || !t->isNumber() || t->asNumber() < 0 || !(t->asNumber() <= kMaxTime))
            return fail(error, lineNo, "needs \"t\": seconds since start, at most 1000000");
        e.t = t->asNumber();
        // Equal times are allowed and keep their order in the file, so several lines can act in
        // the same frame.
        if (e.t < lastT) return fail(error, lineNo, "\"t\" goes back in time");
        lastT = e.t;
        // The first kind found in this chain decides which members are allowed. A line with both
        // "touch" and "press" is taken as a touch and then refused, because "press" is not in the
        // touch list.
        if (const DataValue* touch = obj.find("touch")) {
            e.kind = ScriptEvent::Kind::Touch;
            if (!checkMembers(obj, {"t", "touch", "x", "y", "finger"}, error, lineNo)) return false;
            if (!touch->isString() || std::none_of(std::begin(phases), std::end(phases),
                                                   [&](const char* p) { return touch->asString() == p; }))
                return fail(error, lineNo, "\"touch\" must be began, moved, stationary, ended or cancelled");
            e.action = touch->asString();
            float finger = 0;
            if (!number(obj, "x", e.x, true, error, lineNo) || !number(obj, "y", e.y, true, error, lineNo) ||
                !number(obj, "finger", finger, false, error, lineNo))
                return false;
            // The value was read as a float, so a fraction has to be refused here: 1.5 differs
            // from its floor, 1, and fails. Without the member, finger 0 is used.
            if (finger < 0 || finger > 9 || finger != std::floor(finger))
                return fail(error, lineNo, "\"finger\" must be 0 to 9");
            e.finger = int(finger);
        } else if (const DataValue* mouse = obj.find("mouse")) {
            e.kind = ScriptEvent::Kind::Mouse;
            if (!checkMembers(obj, {"t", "mouse", "x", "y"}, error, lineNo)) return false;
            if (!mouse->isString() || std::none_of(std::begin(mouseActions), std::end(mouseActions),
                                                   [&](const char* p) { return mouse->asString() == p; }))
                return fail(error, lineNo, "\"mouse\" must be down, move or up");
            e.action = mouse->asString();
            if (!number(obj, "x", e.x, true, error, lineNo) || !number(obj, "y", e.y, true, error, lineNo))
                return false;
        } else if (const DataValue* press = obj.find("press")) {
            e.kind = ScriptEvent::Kind::Press;
            if (!checkMembers(obj, {"t", "press"}, error, lineNo)) return false;
            if (!press->isString() || press->asString().empty())
                return fail(error, lineNo, "\"press\" must name an object");
            e.action = press->asString();
        } else if (const DataValue* axis = obj.find("axis")) {
            e.kind = ScriptEvent::Kind::Axis;
            if (!checkMembers(obj, {"t", "axis", "value"}, error, lineNo)) return false;
            if (!axis->isString() || axis->asString().empty())
                return fail(error, lineNo, "\"axis\" must name an axis");
            e.action = axis->asString();
            if (!number(obj, "value", e.value, true, error, lineNo, kMaxAxisValue)) return false;
        } else if (const DataValue* call = obj.find("call")) {
            e.kind = ScriptEvent::Kind::Call;
            if (!checkMembers(obj, {"t", "call", "args"}, error, lineNo)) return false;
            // A value that is not a string becomes empty text, which has no dot and so gets the
            // same message as a malformed name.
            const std::string target = call->isString() ? call->asString() : std::string();
            // Splits at the last dot, so "A.B.C" gives the target "A.B" and the operation "C". A
            // dot in first or last place would leave one half empty and is refused.
            const std::size_t dot = target.rfind('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
                return fail(error, lineNo, "\"call\" must be \"Name.Operation\"");
            e.action = target.substr(0, dot);
            e.operation = target.substr(dot + 1);
            // Starts as an empty array, so playback can ask for its size whether or not the line
            // has "args".
            e.args = DataValue::array();
            if (const DataValue* args = obj.find("args")) {
                if (!args->isArray() || args->size() > 1)
                    return fail(error, lineNo, "\"args\" must be a list of at most one value");
                e.args = *args;
            }
        } else if (const DataValue* ad = obj.find("ad")) {
            e.kind = ScriptEvent::Kind::Ad;
            if (!checkMembers(obj, {"t", "ad"}, error, lineNo)) return false;
            if (!ad->isString() || (ad->asString() != "finish" && ad->asString() != "close"))
                return fail(error, lineNo, "\"ad\" must be finish or close");
            e.action = ad->asString();
        } else {
            return fail(error, lineNo,
                        "needs one of \"touch\", \"mouse\", \"press\", \"axis\", \"call\" or \"ad\"");
        }
        out.push_back(std::move(e));
    }
    return true;
}

bool loadScript(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
    std::string text;
    if (!readTextFile(path, text, error)) {
        error = "saltwake: script " + error;
        return false;
    }
    if (!parseScript(text, out, error)) {
        error = "saltwake: " + path + ": " + error;
        return false;
    }
    return true;
}

std::vector<ScriptProblem> ScriptPlayer::feed(double now, ScriptTarget& target) {
    std::vector<ScriptProblem> problems;
    const auto lineText = [](const ScriptEvent& e) { return "Script line " + std::to_string(e.line) + ": "; };
    // The slack lets an event at 1.0 play when summed frame times reach only 0.9999999999. A long
    // frame can make many events due, and the loop delivers them all in one call.
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
        // The index moves on before the event is delivered, so an event that fails is not tried
        // again in a later frame.
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
        case ScriptEvent::Kind::Touch:
            target.touch(e.finger, e.action, e.x, e.y);
            break;
        case ScriptEvent::Kind::Mouse:
            target.mouse(e.action, e.x, e.y);
            break;
        case ScriptEvent::Kind::Axis:
            target.axis(e.action, e.value);
            break;
        case ScriptEvent::Kind::Press:
            if (!target.press(e.action))
                problems.push_back(
                    {e.line, false, lineText(e) + "no active button named '" + e.action + "'"});
            break;
        case ScriptEvent::Kind::Ad: {
            std::string why = target.ad(e.action);
            if (!why.empty()) problems.push_back({e.line, false, lineText(e) + why});
            break;
        }
        case ScriptEvent::Kind::Call: {
            // A null pointer means the call has no argument. Otherwise it points into the player's
            // own event list, not at a copy.
            const DataValue* argument = e.args.size() == 1 ? &e.args[0] : nullptr;
            std::string why = target.call(e.action, e.operation, argument);
            if (!why.empty()) {
                problems.push_back({e.line, true, lineText(e) + why});
                // Only failed calls raise this count; presses and ad lines that fail are reported
                // as warnings and leave it alone.
                ++errors_;
            }
            break;
        }
        }
    }
    return problems;
}

} // namespace sw
