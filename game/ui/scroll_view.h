// The shops' carousel list: one cell per catalogue entry, moved by its scroller. The selection
// changes through the arrows (selectNextCell / selectPrevCell), a click on a cell, or a finger
// drag that the scroller snaps to an entry; every change calls the selection callback once.
#pragma once

#include <functional>
#include <vector>

#include "engine/data/describe.h"
#include "engine/ui/carousel.h"
#include "engine/ui/scroller.h"
#include "game/ui/item_data.h"

namespace sw {

class UIButton;

class ScrollView : public CarouselView<ItemData, Context> {
public:
    static void describe(TypeBuilder<ScrollView>& t);
    // The glide of an arrow or cell selection.
    static constexpr float kSelectSeconds = 0.35f;

    Handle<Scroller> scroller;
    TemplateRef cellTemplate; // a template whose root carries a SimpleCell
    std::function<void(int)> onSelectionChanged;

    void onCreate() override;
    void onEnable() override;

    // Hands the items to the cells and sets the scroller's item count.
    void updateData(std::vector<ItemData> items);
    // Stores a new selected index, refreshes the cells and calls the selection callback; the same
    // index again does nothing.
    void updateSelection(int index);
    void selectNextCell() { selectCell(context().SelectedIndex + 1); }
    void selectPrevCell() { selectCell(context().SelectedIndex - 1); }
    // Selects an entry and glides the scroller to it; indexes outside the list or the selected
    // one are ignored.
    void selectCell(int index);
    void jumpTo(int index);
    // Selects `index` and shows it at once (no glide).
    void showAt(int index);
    // A shop's start: the items, with the first one selected and on show.
    void showItems(std::vector<ItemData> items);
    // The previous and next arrows step the selection.
    void bindArrows(UIButton* prev, UIButton* next);
    void scrollTo(float position, float duration, ScrollEase ease = scrollEaseOutCubic,
                  std::function<void()> onComplete = {});
    void setOnSelectionChanged(std::function<void(int)> callback) {
        onSelectionChanged = std::move(callback);
    }
    int selectedIndex() const { return context().SelectedIndex; }

protected:
    std::string cellTemplateName() const override { return cellTemplate.name; }

private:
    void onScrollerMoved(float position) { updatePosition(position); }
};

} // namespace sw
