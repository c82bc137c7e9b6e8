/*
 * Hands out slots for objects and takes them back; the slot freed last is reused first, under the
 * generation remove() gave it.
 */
#include "engine/core/object.h"

namespace sw {

ObjectId ObjectTable::add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = std::uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectTable::remove(ObjectId id) {
    // A stale id changes nothing, so a second removal cannot put a slot in free_ twice.
    if (!alive(id)) return;
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Skip 0 on wrap-around: it marks "never set".
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(id.index);
}

} // namespace sw
