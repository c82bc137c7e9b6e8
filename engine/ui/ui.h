// The game's UI: screen-space canvases of anchored rectangles holding images, text labels,
// buttons, on/off switches, sliders, scrolling carousels and clipping masks, and the pointer events
// that reach them.
//
// Frame contract (see UiSystem): after the platform has fed the Input for the frame, call
// UiSystem::processInput() and then World::step(); the renderer draws UiSystem::drawList().
// Components receive pointer events by implementing the interfaces of pointer_handlers.h.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/carousel.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroller.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_system.h"

namespace sw {

class Registry;

// Registers the UI components, their fields, enums and wireable operations; the app calls it once.
void registerUiTypes(Registry& registry);

} // namespace sw
