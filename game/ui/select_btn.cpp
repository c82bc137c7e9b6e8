/*
 * Writes and reads the text of one label; without a label, writes are dropped and text() returns
 * an empty string.
 */
#include "game/ui/select_btn.h"

#include "engine/data/registry.h"

namespace sw {

void SelectBtn::describe(TypeBuilder<SelectBtn>& t) {
    t.field("selectTxt", &SelectBtn::selectTxt);
}

void SelectBtn::setButton(std::string txt) {
    if (Text* t = selectTxt.get()) t->setText(std::move(txt));
}

std::string SelectBtn::text() const {
    const Text* t = selectTxt.get();
    return t ? t->text : std::string();
}

} // namespace sw
