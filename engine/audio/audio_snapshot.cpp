/*
 * Turns audio records into a data array in call order, leaving out defaults: a missing id means
 * empty, a missing audible means true.
 */
#include "engine/audio/audio.h"
#include "engine/data/value.h"

namespace sw {

DataValue audioRecordsValue(const std::vector<AudioRecord>& records) {
    DataValue list = DataValue::array();
    for (const AudioRecord& r : records) {
        DataValue entry = DataValue::object();
        entry.set("call", r.call);
        if (!r.id.empty()) entry.set("id", r.id);
        if (!r.audible) entry.set("audible", false);
        list.push(std::move(entry));
    }
    return list;
}

} // namespace sw
