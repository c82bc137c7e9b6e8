// The UI's frame work: lays out every canvas, routes the pointers of the frame's input to the
// widgets, presses buttons by name for scripts, and lists what the renderer draws.
//
// The app owns one UiSystem per World and provides it as a service (world.services()
// .provide<UiSystem>(ui)) before scenes load, so canvases find it when they are enabled. It must
// outlive the World: the World's teardown disables the canvases, which then reach this system.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_layout.h"

namespace sw {

class World;
class Input;
class GameObject;
class Canvas;

// One graphic to draw, in screen pixels from the bottom-left. Items come back to front.
//
// An image covers localRect (fitted with fitAspect to the sprite's ratio when preserveAspect is
// set), mapped to the screen by localToScreen; a Filled image draws only the triangle fan of
// fillFan(fillMethod, fillOrigin, fillAmount, fillClockwise), whose unit-square points are both the
// texture coordinates and, stretched over the rectangle, the positions. An empty sprite name is a
// plain rectangle of the colour. Text is laid out inside localRect by its alignment.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    GameObject* object = nullptr;
    // Counter-clockwise from the lower-left: lower-left, lower-right, upper-right, upper-left, as
    // the renderer's canvas items take them (the rectangle may be rotated or scaled).
    std::array<Vec2, 4> corners;
    // The rectangle in its own local space and the matrix from there to the screen.
    Rect localRect;
    Mat4 localToScreen;
    // The graphic's colour times its state tint.
    Color color;
    int canvasSortOrder = 0;
    // Screen rectangle of the masks above it (RectMask): only the part inside shows and takes hits.
    std::optional<Rect> clip;

    // Images (null for text).
    const Image* image = nullptr;
    // Text labels (null for images); fontPixels is the font size in screen pixels.
    const Text* text = nullptr;
    float fontPixels = 0;
};

enum class PressResult {
    Pressed,  // the press and release reached the named object (or something inside it)
    Covered,  // pressed at its centre, but another widget on top took it
    NotFound, // no active object of that name
    NoRect,   // the object has no rectangle on screen
};

class RectTransform;

class UiSystem {
public:
    UiSystem(World& world, Input& input);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Each frame, after the platform fed the Input and before World::step: lays out and routes
    // the frame's touches and mouse to the widgets.
    void processInput();

    // A full press and release at the centre of the named object's rectangle, through the same
    // path as a finger (the topmost widget there gets it).
    PressResult pressByName(std::string_view objectName);
    // A full press and release at a screen point.
    void tap(Vec2 screenPoint);

    // Places every rectangle under every canvas (also run by processInput and drawList).
    void updateLayout();
    // Every visible graphic, back to front: canvases by sort order, then hierarchy order.
    std::vector<UiDrawItem> drawList();
    // The topmost graphic that takes pointer hits at a screen point, or nullptr.
    GameObject* raycast(Vec2 screenPoint);

    PointerRouter& router() { return router_; }

    // Canvases register themselves while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    class Scene;
    friend class Scene;
    void updateMarked();
    static void layOutMarked(GameObject& object, RectTransform& rect);
    void collect(std::vector<UiDrawItem>& out);
    std::vector<Canvas*> layers();

    World& world_;
    Input& input_;
    PointerRouter router_;
    std::vector<Handle<Canvas>> canvases_;
};

} // namespace sw
