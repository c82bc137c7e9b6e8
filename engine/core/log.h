// The program log: plain lines with a level, fanned out to any number of sinks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

class Time;

struct LogLine {
    LogLevel level;
    std::string text;
    double t = 0;            // game time when it was written
    std::uint64_t frame = 0; // frame when it was written
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;
    using SinkId = int;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    SinkId addSink(Sink sink);
    void removeSink(SinkId id);

    // Every line written so far (the snapshot lists them); tests read it too.
    const std::vector<LogLine>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    bool contains(std::string_view text) const;

    // Prints lines to standard error as they arrive (off in tests).
    void setEcho(bool echo) { echo_ = echo; }
    // Lines are stamped with this clock's game time and frame (its World's; none: 0 and 0).
    void setClock(const Time* time) { time_ = time; }

private:
    std::vector<std::pair<SinkId, Sink>> sinks_;
    std::vector<LogLine> lines_;
    SinkId nextId_ = 1;
    bool echo_ = false;
    const Time* time_ = nullptr;
};

} // namespace sw
