#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/utf8.h"

namespace sw {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    // Lines may quote outside text (a file's key, a path); they stay valid UTF-8 whatever it held.
    LogLine line{level, toValidUtf8(text)};
    if (time_) line.t = time_->time(), line.frame = time_->frameCount();
    if (echo_) std::fprintf(stderr, "[%s] %s\n", logLevelName(level).data(), line.text.c_str());
    // A sink may add or remove sinks; iterate over a copy.
    const auto sinks = sinks_;
    for (const auto& [id, sink] : sinks)
        sink(line);
    lines_.push_back(std::move(line));
}

Log::SinkId Log::addSink(Sink sink) {
    sinks_.emplace_back(nextId_, std::move(sink));
    return nextId_++;
}

void Log::removeSink(SinkId id) {
    std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

bool Log::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

} // namespace sw
