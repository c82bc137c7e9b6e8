// Registration of the UI components, their designer fields and the operations designers can wire
// events to.
#include "engine/data/registry.h"
#include "engine/ui/ui.h"

namespace sw {

void registerUiTypes(Registry& registry) {
    registry.enumeration<CanvasScaleMode>("CanvasScaleMode",
                                          {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                           {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    registry.enumeration<ScreenMatchMode>("ScreenMatchMode",
                                          {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                           {"Expand", ScreenMatchMode::Expand},
                                           {"Shrink", ScreenMatchMode::Shrink}});
    registry.enumeration<ImageType>("ImageType",
                                    {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    registry.enumeration<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                    {"Vertical", FillMethod::Vertical},
                                                    {"Radial90", FillMethod::Radial90},
                                                    {"Radial180", FillMethod::Radial180},
                                                    {"Radial360", FillMethod::Radial360}});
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

    registry.component<RectMask>("RectMask");
    registry.component<Scroller>("Scroller")
        .field("viewport", &Scroller::viewport)
        .field("scrollDirection", &Scroller::scrollDirection)
        .field("scrollSensitivity", &Scroller::scrollSensitivity)
        .field("draggable", &Scroller::draggable)
        .field("snap", &Scroller::snap)
        .field("snapDuration", &Scroller::snapDuration)
        .field("flickVelocity", &Scroller::flickVelocity)
        .field("onValueChanged", &Scroller::onValueChanged)
        .field("onSelectionChanged", &Scroller::onSelectionChanged)
        .operation("JumpTo", &Scroller::jumpTo);

    registry.component<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .operation("setAnchoredPosition", &RectTransform::setAnchoredPosition);

    registry.component<Canvas>("Canvas")
        .field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder)
        .field("overrideSorting", &Canvas::overrideSorting);

    registry.component<Image>("Image")
        .field("color", &Image::color)
        .field("raycastTarget", &Image::raycastTarget)
        .field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .operation("setFillAmount", &Image::setFillAmount);

    registry.component<Text>("Text")
        .field("color", &Text::color)
        .field("raycastTarget", &Text::raycastTarget)
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .operation("setText", &Text::setText);

    registry.component<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .operation("click", &Button::click)
        .operation("setInteractable", &Button::setInteractable);

    registry.component<EventTrigger>("EventTrigger");

    registry.component<ToggleGroup>("ToggleGroup")
        .field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .operation("setAllTogglesOff", &ToggleGroup::setAllTogglesOff);

    registry.component<Toggle>("Toggle")
        .field("interactable", &Toggle::interactable)
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("group", &Toggle::group)
        .field("onValueChanged", &Toggle::onValueChanged)
        .operation("setIsOn", &Toggle::setIsOn);

    registry.component<Slider>("Slider")
        .field("interactable", &Slider::interactable)
        .field("direction", &Slider::direction)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .operation("setValue", &Slider::setValue);
}

} // namespace sw
