// The combat test world plus the run's score ("StarPoint", thresholds 10, 30, 60, 100, 150) and a
// HUD canvas to put labels under. Stepped one exact frame at a time.
#pragma once

#include <string>

#include "engine/ui/ui.h"
#include "game/data/star_point_so.h"
#include "tests/game/combat/combat_world.h"

namespace sw::test {

struct HudWorld : CombatWorld {
    StarPointSo* score = nullptr;
    GameObject* canvas = nullptr;

    explicit HudWorld(const std::string& name) : CombatWorld(name) {
        w.write("data/StarPoint.json",
                R"({ "type": "StarPointSo", "fields": { "starRule": [10, 30, 60, 100, 150] } })");
        score = world().asset<StarPointSo>("StarPoint");
        canvas = &world().createObject("InGameUICanvas");
        canvas->addComponent<Canvas>();
    }
    // An inactive object under the canvas with a label; activate it after adding components.
    Text& label(const std::string& name, float fontSize = 40) {
        GameObject& o = world().createObject(name, &canvas->transform());
        o.setActive(false);
        Text& text = o.addComponent<Text>();
        text.fontSize = fontSize;
        return text;
    }
    // The pulse timing the HUD data uses: a yoyo there and back.
    static TweenTiming pulse() {
        TweenTiming t;
        t.duration = 0.08f;
        t.cycles = 2;
        t.cycleMode = CycleMode::Yoyo;
        return t;
    }
};

} // namespace sw::test
