// The scroller (jump, timed scroll, finger drag with snapping), the carousel that reuses its cells,
// and clipping to a mask rectangle.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/data/data.h"
#include "engine/runtime/runtime.h"
#include "tests/engine/ui/ui_fixture.h"

namespace sw {
namespace {

using testing::kFrame;
using testing::UiWorld;

// A cell that records what it was told.
class RecordingCell : public CarouselCellOf<int, int> {
public:
    // Counts every call, and keeps the latest item so that tests can tell which one a reused cell
    // stands for.
    void updateContent(const int& item) override {
        shown = item;
        ++contentUpdates;
    }
    void updatePosition(float position) override { place = position; }
    // No item has this value, so it marks a cell that was given no content yet.
    int shown = -1;
    int contentUpdates = 0;
    float place = 0;
};

class NumberList : public CarouselView<int, int> {
public:
    // Items start at 100, so an item cannot be mistaken for its index: index 2 holds 102.
    void show(int count) {
        std::vector<int> items;
        for (int i = 0; i < count; ++i)
            items.push_back(100 + i);
        updateContents(std::move(items));
    }
    // Matches the Cell.json template that the fixture writes before any list is filled.
    std::string cellTemplateName() const override { return "Cell"; }
};

class ScrollViewTest : public ::testing::Test {
protected:
    // The cell type is registered and the template written before the content source is handed to
    // the world, because the list makes its cells from that template by name.
    void SetUp() override {
        registerEngineTypes(registry);
        registry.component<RecordingCell>("RecordingCell");
        std::filesystem::create_directories(root / "templates");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement.
        std::ofstream(root / "templates" / "Cell.json") << R"({"name": "Cell", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 200]}}, {"type": "Image"},
            {"type": "RecordingCell"}]})";
        content = std::make_unique<FileContent>(registry, root.string());
        u.world.setContentSource(content.get());

        GameObject& canvas = u.canvas();
        GameObject& view = u.rect("View", canvas, {.sizeDelta = {1000, 400}});
        view.addComponent<Image>(); // catches drags between the cells
        view.addComponent<RectMask>();
        scroller = &view.addComponent<Scroller>();
        list = &view.addComponent<NumberList>();
        // This link moves the cells: the scroller works out a position and the list places its
        // cells from it. Each listener has its own tag, and tests that add more must pick another
        // number.
        scroller->onValueChanged.addListener(ListenerKey::tagged(this, 0),
                                             [this](float p) { list->updatePosition(p); });
        scroller->onSelectionChanged.addListener(ListenerKey::tagged(this, 1),
                                                 [this](int i) { selections.push_back(i); });
    }
    void TearDown() override {
        // Unhooks the source from the world before the template folder is deleted.
        u.world.setContentSource(nullptr);
        std::filesystem::remove_all(root);
    }
    void show(int count) {
        // The count must be known before the jump, because the scroller clamps positions to the
        // last item. The jump then gives the list its starting position.
        list->show(count);
        scroller->setTotalCount(count);
        scroller->jumpTo(0);
    }
    // A finger drag of `dx` pixels across the middle of the view, in even steps, then lifted.
    void drag(float dx, int steps) {
        const Vec2 start{540, 960};
        u.touch(0, TouchPhase::Began, start);
        // The last Moved already reaches the full distance, so lifting the finger adds no motion.
        // The number of steps sets the speed: -300 in 20 steps is 15 pixels a step, -250 in 3
        // about 83.
        for (int i = 1; i <= steps; ++i)
            u.touch(0, TouchPhase::Moved, start + Vec2{dx * float(i) / float(steps), 0});
        u.touch(0, TouchPhase::Ended, start + Vec2{dx, 0});
    }
    void run(float seconds) {
        // Adding a half rounds to the nearest frame count, so a small float error cannot lose a
        // frame.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i)
            u.frame();
    }
    std::vector<int> shownItems() const {
        std::vector<int> out;
        for (CarouselCell* c : list->visibleCells())
            out.push_back(static_cast<RecordingCell*>(c)->shown);
        // Sorted because reused cells need not be listed in item order.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The process id keeps test runs going on at the same time out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("saltwake-scroll-" + std::to_string(::getpid()));
    // Members are destroyed in reverse order: the world goes first, then the content, then the
    // registry it was built with.
    Registry registry;
    std::unique_ptr<FileContent> content;
    UiWorld u;
    Scroller* scroller = nullptr;
    NumberList* list = nullptr;
    std::vector<int> selections;
};

TEST_F(ScrollViewTest, JumpAndTimedScrollRaiseTheValueAndRunOnRealTime) {
    show(5);
    std::vector<float> values;
    scroller->onValueChanged.addListener(ListenerKey::tagged(this, 2), [&](float p) { values.push_back(p); });
    scroller->jumpTo(3);
    // A jump raises the value once, with its target, and no steps in between.
    EXPECT_EQ(values, std::vector<float>{3});
    scroller->jumpTo(9);
    EXPECT_EQ(scroller->position(), 4) << "clamped to the last item";

    // With game time stopped, the scroll below can finish only if it runs on real time.
    u.world.time().setTimeScale(0);
    int completed = 0;
    scroller->scrollTo(2, 0.35f, scrollEaseOutCubic, [&] { ++completed; });
    run(0.1f);
    // A quarter or so into the scroll from 4 to 2, it must have moved, but by less than 1.8.
    const float early = scroller->position();
    EXPECT_LT(early, 4);
    EXPECT_LT(4 - early, 0.9f * 2) << "out-cubic covers most of the way early";
    // Brings the total to 0.4 seconds, past the 0.35 of the scroll. It must land exactly on 2 and
    // call back once.
    run(0.3f);
    EXPECT_EQ(scroller->position(), 2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_TRUE(selections.empty()) << "code-driven moves are not selections";
}

TEST_F(ScrollViewTest, AFingerDragSnapsToTheNearestItemAndAFlickCarriesOnToTheNext) {
    show(5);
    struct Case {
        float dx;
        int steps;
        int expected;
    };
    // The view is 1000 pixels wide, one item per view width.
    const Case cases[] = {
        {-300, 20, 0},  // a slow short drag falls back
        {-700, 20, 1},  // a slow long drag passes the middle
        {-250, 3, 2},   // a quick flick from item 1 goes on to item 2
        {4000, 10, 0},  // a long drag back stops at the first item
        {-9000, 10, 4}, // and forward at the last
    };
    // The cases share one scroller, so each starts where the one before ended: 0, 0, 1, 2, 0 and
    // finally 4. Dragging left raises the position. The flick reaches about 1.25, which would
    // round back to 1, but its speed carries it to 2.
    for (const Case& c : cases) {
        drag(c.dx, c.steps);
        // Leaves time for the snap to come to rest before the exact comparison.
        run(0.5f);
        EXPECT_EQ(scroller->position(), float(c.expected)) << c.dx << " in " << c.steps;
        ASSERT_FALSE(selections.empty());
        EXPECT_EQ(selections.back(), c.expected);
    }
}

TEST_F(ScrollViewTest, TheCarouselShowsTheItemsAroundThePositionReusingAHandfulOfCells) {
    show(100);
    // Interval 0.25 around the middle: places 0.5 +- 0.25k inside (-0.25, 1.25), items 0 to 2.
    EXPECT_EQ(shownItems(), (std::vector<int>{100, 101, 102}));
    // Goes item by item, so that cells have to be recycled along the way. Each run lasts longer
    // than its scroll, so every step is finished before the next begins.
    for (int i = 1; i < 100; ++i) {
        scroller->scrollTo(float(i), 0.1f);
        run(0.15f);
    }
    EXPECT_EQ(shownItems(), (std::vector<int>{197, 198, 199})) << "the last item in the middle";
    // The visible range is 1.5 wide with cells 0.25 apart. That fits five cells when an item is
    // exactly in the middle and up to six between items.
    EXPECT_LE(list->createdCells(), 6) << "cells are reused, not made per item";
    for (CarouselCell* c : list->visibleCells()) {
        auto* cell = static_cast<RecordingCell*>(c);
        // Item 99 is in the middle at 0.5, so index 98 lies at 0.25 and index 97 at 0.
        EXPECT_FLOAT_EQ(cell->place, 0.5f + float(cell->index() - 99) * 0.25f);
    }

    // The list and the scroller hold their counts separately, so both are told.
    list->show(0);
    scroller->setTotalCount(0);
    EXPECT_TRUE(list->visibleCells().empty()) << "an empty list shows no cell";
}

TEST_F(ScrollViewTest, AMaskClipsDrawingAndHitsToItsRectangle) {
    GameObject& view = *u.world.find("View");
    GameObject& inside = u.image("Inside", view, {0, 0}, {100, 100});
    // Centred 500 to the right of the view's middle at 540, it spans 940 to 1140, and the mask
    // ends at 1040.
    GameObject& across = u.image("Across", view, {500, 0}, {200, 100}); // half out on the right
    u.image("Outside", view, {900, 0}, {100, 100});
    (void)inside;
    const std::vector<UiDrawItem> items = u.ui->drawList();
    std::vector<std::string> names;
    for (const UiDrawItem& item : items) {
        names.push_back(item.object->name());
        ASSERT_TRUE(item.clip.has_value()) << item.object->name();
        // The view is centred on a 1080 x 1920 screen: 540 - 500 = 40 and 960 - 200 = 760. The
        // view's own image carries the same clip as its children.
        EXPECT_EQ(*item.clip, (Rect{40, 760, 1000, 400}));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"View", "Inside", "Across"})) << "wholly outside: not drawn";
    EXPECT_EQ(u.ui->raycast({1000, 960}), &across) << "the visible half takes hits";
    // This point is within the rectangle of Across but beyond the mask's edge at 1040, and no
    // other widget lies there.
    EXPECT_EQ(u.ui->raycast({1100, 960}), nullptr) << "the clipped half does not";
}

} // namespace
} // namespace sw
