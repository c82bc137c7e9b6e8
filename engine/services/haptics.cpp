/*
 * Sends pulses to the log or into an ordered list; both spell a pulse through hapticPulseName, so
 * the two use the same words.
 */
#include "engine/core/log.h"
#include "engine/services/services.h"

namespace sw {

std::string_view hapticPulseName(HapticPulse pulse) {
    return pulse == HapticPulse::Heavy ? "heavy" : "light";
}

void LoggedHaptics::pulse(HapticPulse pulse) {
    log_.info("Haptic pulse: " + std::string(hapticPulseName(pulse)));
}

void RecordingHaptics::pulse(HapticPulse pulse) {
    pulses_.push_back(pulse);
    // With no forward target, recording is all that happens.
    if (forward_) forward_->pulse(pulse);
}

std::vector<std::string> RecordingHaptics::names() const {
    std::vector<std::string> out;
    for (const HapticPulse p : pulses_)
        out.emplace_back(hapticPulseName(p));
    return out;
}

} // namespace sw
