// The UI types and enumerations under the names the data files use; each type describes its
// fields and operations in its own .cpp.
#include "engine/data/registry.h"
#include "engine/ui/ui.h"

namespace sw {

// The strings are the contract with the data: an enumerator or class can be renamed in C++ as long
// as its string stays the same. The pairs are written by hand, so a new enumerator needs its own
// entry here before data can name it.
void registerUiTypes(Registry& registry) {
    registry.enumeration<CanvasScaleMode>("CanvasScaleMode",
                                          {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                           {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    registry.enumeration<ScreenMatchMode>("ScreenMatchMode",
                                          {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                           {"Expand", ScreenMatchMode::Expand},
                                           {"Shrink", ScreenMatchMode::Shrink}});
    // Filled makes the renderer draw the fan that the fill settings describe, while Simple covers
    // the whole rectangle.
    registry.enumeration<ImageType>("ImageType",
                                    {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    // These names choose the shape of the fan for a Filled image; the origin, amount and direction
    // of the fill are separate settings.
    registry.enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                    {"Vertical", FillMethod::Vertical},
                                                    {"Radial90", FillMethod::Radial90},
                                                    {"Radial180", FillMethod::Radial180},
                                                    {"Radial360", FillMethod::Radial360}});
    // Nine names for three rows by three columns, the row first in each. The choice places the
    // text inside its item's localRect.
    registry.enumeration<TextAlignment>("TextAlignment", {{"UpperLeft", TextAlignment::UpperLeft},
                                                          {"UpperCenter", TextAlignment::UpperCenter},
                                                          {"UpperRight", TextAlignment::UpperRight},
                                                          {"MiddleLeft", TextAlignment::MiddleLeft},
                                                          {"MiddleCenter", TextAlignment::MiddleCenter},
                                                          {"MiddleRight", TextAlignment::MiddleRight},
                                                          {"LowerLeft", TextAlignment::LowerLeft},
                                                          {"LowerCenter", TextAlignment::LowerCenter},
                                                          {"LowerRight", TextAlignment::LowerRight}});
    registry.enumeration<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                              {"RightToLeft", SliderDirection::RightToLeft},
                                                              {"BottomToTop", SliderDirection::BottomToTop},
                                                              {"TopToBottom", SliderDirection::TopToBottom}});

    registry.enumeration<ScrollDirection>("ScrollDirection", {{"Horizontal", ScrollDirection::Horizontal},
                                                              {"Vertical", ScrollDirection::Vertical}});

    // From here on just the type and its data name are given; the fields come from the type
    // itself, as with the static describe() of Toggle and ToggleGroup.
    registry.component<RectTransform>("RectTransform");

    registry.component<RectMask>("RectMask");

    registry.component<Scroller>("Scroller");

    registry.component<Canvas>("Canvas");

    // Image and Text are the two kinds of graphic that UiSystem turns into draw items.
    registry.component<Image>("Image");

    registry.component<Text>("Text");

    registry.component<Button>("Button");

    registry.component<EventTrigger>("EventTrigger");

    // The group is a component in its own right, which a Toggle refers to through a handle, so
    // both need a name.
    registry.component<ToggleGroup>("ToggleGroup");

    registry.component<Toggle>("Toggle");

    registry.component<Slider>("Slider");
}

} // namespace sw
