// The button press controller the animation and menu tests drive: Idle -> Pressed on the "Press"
// trigger; the press clip squashes the button for 0.2 s and ends with the finished event, then
// the exit time returns it to Idle.
#pragma once

#include "engine/anim/anim.h"

namespace sw::test {

inline AnimatorController pressController() {
    AnimatorController c;
    c.parameters = {{"Press", ParameterType::Trigger}};
    AnimationClip press;
    press.name = "ButtonPress";
    const Curve squash({{0, 1, 0, 0}, {0.1f, 0.9f, 0, 0}, {0.2f, 1, 0, 0}});
    press.curves = {{"", AnimProperty::ScaleX, squash}, {"", AnimProperty::ScaleY, squash}};
    press.events = {{0.2f, "CallOnAnimationFinished", ""}};
    c.clips.push_back(press);
    AnimLayer layer;
    layer.states = {{"Idle", ""}, {"Pressed", "ButtonPress"}};
    AnimTransition in;
    in.from = "Idle";
    in.to = "Pressed";
    in.conditions = {{"Press", ConditionMode::If}};
    AnimTransition out;
    out.from = "Pressed";
    out.to = "Idle";
    out.hasExitTime = true;
    layer.transitions = {in, out};
    c.layers.push_back(layer);
    return c;
}

} // namespace sw::test
