/*
 * Converts recorded pulses, ad records and opened addresses into DataValue arrays for the
 * snapshot. Each function builds a new array in recording order, so an empty record gives an empty
 * array.
 */
#include "engine/data/value.h"
#include "engine/services/services.h"

namespace sw {

DataValue hapticsRecordsValue(const std::vector<HapticPulse>& pulses) {
    DataValue list = DataValue::array();
    for (const HapticPulse pulse : pulses)
        list.push(hapticPulseName(pulse));
    return list;
}

DataValue adRecordsValue(const std::vector<AdRecord>& records) {
    DataValue list = DataValue::array();
    for (const AdRecord& r : records) {
        DataValue entry = DataValue::object();
        entry.set("call", r.call);
        // An empty unit or detail is left out, so a record with only a call becomes an object with
        // one entry.
        if (!r.unit.empty()) entry.set("unit", r.unit);
        if (!r.detail.empty()) entry.set("detail", r.detail);
        list.push(std::move(entry));
    }
    return list;
}

DataValue openedAddressesValue(const std::vector<std::string>& addresses) {
    DataValue list = DataValue::array();
    for (const std::string& address : addresses)
        list.push(address);
    return list;
}

} // namespace sw
