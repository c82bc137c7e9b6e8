/*
 * Keeps a pool of cells over a longer list of items. A position update frees the cells whose items
 * left the strip, then gives each item in view a cell, a freed one if there is one and otherwise a
 * new instance of the template. A cell's index_ ties the steps together: -1 marks it free, another
 * value names its item.
 */
#include "engine/ui/carousel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace sw {

// Only stores the count; cells past a smaller count stay shown until refresh or updatePosition
// runs.
void Carousel::setItemCount(int count) {
    itemCount_ = std::max(0, count);
}

std::vector<CarouselCell*> Carousel::visibleCells() const {
    std::vector<CarouselCell*> out;
    for (const Handle<CarouselCell>& h : cells_)
        if (CarouselCell* c = h.get(); c && c->index_ >= 0) out.push_back(c);
    return out;
}

CarouselCell* Carousel::takeCell() {
    for (const Handle<CarouselCell>& h : cells_)
        if (CarouselCell* c = h.get(); c && c->index_ < 0) return c;
    RectTransform* container = cellContainer.get();
    Transform& parent = container ? container->transform() : transform();
    GameObject* made = world().instantiate(cellTemplateName(), &parent);
    if (!made) return nullptr; // the World logged why
    CarouselCell* cell = made->getComponent<CarouselCell>();
    if (!cell) {
        if (!reportedTemplate_)
            world().log().error("The carousel '" + gameObject().name() + "' uses the cell template '" +
                                cellTemplateName() +
                                "', whose root has no carousel cell; add the cell component there");
        reportedTemplate_ = true;
        // Without a cell component the instance can't join the pool, so it is destroyed rather
        // than left in the container.
        world().destroy(*made);
        return nullptr;
    }
    cell->carousel_.reset(this);
    cells_.emplace_back(cell);
    return cell;
}

void Carousel::updatePosition(float position) {
    position_ = position;
    // Keeps the divisions below from dividing by zero when the interval is zero or negative.
    const float interval = cellInterval > 0 ? cellInterval : 1.0f;
    const auto place = [&](int index) { return scrollOffset + (float(index) - position) * interval; };
    const auto shown = [&](int index) {
        const float p = place(index);
        return index >= 0 && index < itemCount_ && p > -interval && p < 1 + interval;
    };
    // Drops handles whose cell is gone, since the loops below use them without a null check.
    std::erase_if(cells_, [](const Handle<CarouselCell>& h) { return !h.get(); });
    // Free the cells whose item scrolled out, so they can be reused below.
    for (const Handle<CarouselCell>& h : cells_) {
        CarouselCell* c = h.get();
        if (c->index_ >= 0 && !shown(c->index_)) {
            c->index_ = -1;
            c->gameObject().setActive(false);
        }
    }
    // A slightly wide range that shown() trims. At position 3 with the default interval 0.25 and
    // offset 0.5, first is 0 and last is 6 in a long list; their places, -0.25 and 1.25, lie on
    // the excluded bounds, so items 1 to 5 get cells.
    const int first = std::max(0, int(std::floor(position - (scrollOffset + interval) / interval)));
    const int last =
        std::min(itemCount_ - 1, int(std::ceil(position + (1 + interval - scrollOffset) / interval)));
    for (int index = first; index <= last; ++index) {
        if (!shown(index)) continue;
        CarouselCell* cell = nullptr;
        for (const Handle<CarouselCell>& h : cells_)
            if (h->index_ == index) cell = h.get();
        if (!cell) {
            cell = takeCell();
            if (!cell) return;
            cell->index_ = index;
            cell->gameObject().setActive(true);
            updateCellContent(*cell, index);
        }
        cell->updatePosition(place(index));
    }
}

void Carousel::refresh() {
    for (const Handle<CarouselCell>& h : cells_) {
        CarouselCell* c = h.get();
        if (!c || c->index_ < 0) continue;
        // A cell past the new count must not reach updateCellContent, which in CarouselView
        // indexes the items unchecked.
        if (c->index_ < itemCount_) {
            updateCellContent(*c, c->index_);
        } else {
            c->index_ = -1;
            c->gameObject().setActive(false);
        }
    }
    updatePosition(position_);
}

} // namespace sw
