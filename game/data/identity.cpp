/*
 * Binds the identity components' fields to their data names and fills an unset key after loading.
 */
#include "game/data/identity.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

void Key::onLoaded() {
    if (key.empty()) key = gameObject().name();
}

void Key::describe(TypeBuilder<Key>& t) {
    t.field("key", &Key::key);
}

// Lists the inherited key itself, because this describe hides the base's and does not call it.
void Title::describe(TypeBuilder<Title>& t) {
    t.field("key", &Key::key).field("title", &Title::title);
}

void BasicInfo::describe(TypeBuilder<BasicInfo>& t) {
    t.field("key", &Key::key)
        .field("title", &Title::title)
        .field("description", &BasicInfo::description)
        .field("icon", &BasicInfo::icon);
}

} // namespace sw
