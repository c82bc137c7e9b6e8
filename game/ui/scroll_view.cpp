/*
 * Keeps the selected index in the shared context, the cells and the scroller in step. Arrows and
 * cell clicks go through selectCell, which stores the index and then starts a glide; an entry
 * reported by the scroller goes straight to updateSelection, since the movement is already under
 * way. Scroller positions flow back to the cells through onScrollerMoved. With no scroller set,
 * selection still works but nothing moves.
 */
#include "game/ui/scroll_view.h"
#include "engine/data/registry.h"
#include "game/flow/ui_button.h"

namespace sw {

void ScrollView::describe(TypeBuilder<ScrollView>& t) {
    t.field("scroller", &ScrollView::scroller)
        .field("cellTemplate", &ScrollView::cellTemplate)
        .field("cellInterval", &ScrollView::cellInterval)
        .field("scrollOffset", &ScrollView::scrollOffset)
        .field("cellContainer", &ScrollView::cellContainer)
        .operation("SelectNextCell", &ScrollView::selectNextCell)
        .operation("SelectPrevCell", &ScrollView::selectPrevCell)
        .operation("SelectCell", &ScrollView::selectCell)
        .operation("JumpTo", &ScrollView::jumpTo);
}

void ScrollView::onCreate() {
    context().OnCellClicked = [this](int index) { selectCell(index); };
}

void ScrollView::onEnable() {
    if (Scroller* s = scroller.get()) {
        listen(s->onValueChanged, &ScrollView::onScrollerMoved);
        // A finger drag ends on an entry: that entry becomes the selection (the scroller is
        // already gliding there).
        listen(s->onSelectionChanged, &ScrollView::updateSelection);
    }
}

void ScrollView::updateData(std::vector<ItemData> items) {
    // Counted before the move below, after which the vector's size can no longer be relied on.
    const int count = int(items.size());
    updateContents(std::move(items));
    if (Scroller* s = scroller.get()) s->setTotalCount(count);
}

void ScrollView::updateSelection(int index) {
    // A scroller report of the index that selectCell has just stored stops here, so the callback
    // does not run twice.
    if (index == context().SelectedIndex) return;
    // Stored before the refresh and the callback, so both see the new index.
    context().SelectedIndex = index;
    refresh();
    if (onSelectionChanged) onSelectionChanged(index);
}

void ScrollView::selectCell(int index) {
    // The ends do not wrap: with 5 items, next from 4 asks for 5 and previous from 0 asks for -1,
    // and both are dropped.
    if (index < 0 || index >= itemCount() || index == context().SelectedIndex) return;
    updateSelection(index);
    if (Scroller* s = scroller.get()) s->scrollTo(float(index), kSelectSeconds, scrollEaseOutCubic);
}

void ScrollView::jumpTo(int index) {
    if (Scroller* s = scroller.get()) s->jumpTo(index);
}

void ScrollView::showAt(int index) {
    // Neither this nor updateSelection checks the range, so the index must come from the caller
    // already valid.
    updateSelection(index);
    jumpTo(index);
}

void ScrollView::showItems(std::vector<ItemData> items) {
    updateData(std::move(items));
    showAt(0);
}

void ScrollView::bindArrows(UIButton* prev, UIButton* next) {
    if (prev) prev->setButtonAction(*this, &ScrollView::selectPrevCell);
    if (next) next->setButtonAction(*this, &ScrollView::selectNextCell);
}

void ScrollView::scrollTo(float position, float duration, ScrollEase ease, std::function<void()> onComplete) {
    if (Scroller* s = scroller.get()) s->scrollTo(position, duration, std::move(ease), std::move(onComplete));
}

} // namespace sw
