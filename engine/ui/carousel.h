// A carousel list: a strip of cells showing the items around a position (see Scroller), that
// creates only the cells it can show and reuses them as the position moves, so a list of any
// length costs a handful of cells.
//
// Strip coordinates: a cell's place runs from 0 (left end of the strip) to 1 (right end); the item
// at the position sits at `scrollOffset` and its neighbours `cellInterval` apart. A cell is shown
// while its place is inside (-cellInterval, 1 + cellInterval). Cells decide how they look at a
// place (CarouselCell::updatePosition); their content is set only when a cell starts showing
// another item.
//
// Typed lists derive from CarouselView<Item, Context> and their cells from
// CarouselCellOf<Item, Context>; the cell template is a template whose root carries the cell.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace sw {

class Carousel;

class CarouselCell : public Component {
public:
    // The item shown, or -1 while the cell is unused.
    int index() const { return index_; }
    // Place on the strip, 0..1 (outside while scrolling in and out).
    virtual void updatePosition(float position) = 0;

protected:
    Carousel* carousel() const { return carousel_.get(); }

private:
    friend class Carousel;
    int index_ = -1;
    Handle<Carousel> carousel_;
};

class Carousel : public Component {
public:
    // Designer fields.
    // Where cells are created; the carousel's own object when unset.
    Handle<RectTransform> cellContainer;
    float cellInterval = 0.25f;
    float scrollOffset = 0.5f;

    int itemCount() const { return itemCount_; }
    float currentPosition() const { return position_; }
    // Places the cells for the position (the Scroller's onValueChanged drives it).
    void updatePosition(float position);
    // Sets every shown cell's content again (after the items or their state changed).
    void refresh();
    // The shown cells (unused pooled cells are inactive and not listed).
    std::vector<CarouselCell*> visibleCells() const;
    // Cells created so far: the reuse keeps this small.
    int createdCells() const { return int(cells_.size()); }

protected:
    // Name of the template that builds a cell (its root carries the cell component).
    virtual std::string cellTemplateName() const = 0;
    virtual void updateCellContent(CarouselCell& cell, int index) = 0;
    void setItemCount(int count);

private:
    CarouselCell* takeCell();
    std::vector<Handle<CarouselCell>> cells_;
    int itemCount_ = 0;
    float position_ = 0;
    bool reportedTemplate_ = false;
};

template <class Item, class Context>
class CarouselCellOf : public CarouselCell {
public:
    virtual void updateContent(const Item& item) = 0;
    Context* context() const { return context_; }
    void setContext(Context* context) { context_ = context; }

private:
    Context* context_ = nullptr;
};

template <class Item, class Context>
class CarouselView : public Carousel {
public:
    const std::vector<Item>& items() const { return items_; }
    Context& context() { return context_; }
    const Context& context() const { return context_; }

protected:
    // Takes the items and refreshes the cells.
    void updateContents(std::vector<Item> items) {
        items_ = std::move(items);
        setItemCount(int(items_.size()));
        refresh();
    }
    void updateCellContent(CarouselCell& cell, int index) override {
        if (auto* typed = dynamic_cast<CarouselCellOf<Item, Context>*>(&cell)) {
            typed->setContext(&context_);
            typed->updateContent(items_[std::size_t(index)]);
        }
    }

private:
    std::vector<Item> items_;
    Context context_;
};

} // namespace sw
