// The star row of the HUD: image i shows while the run's star level is above i, and every points
// write blinks the whole row (fade to transparent black, then back to white).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "engine/ui/graphic.h"

namespace sw {

class StarPointSo;

class StarView : public Component {
public:
    static void describe(TypeBuilder<StarView>& t);
    StarPointSo* starPointSo = nullptr;
    // One image per star, in order; when left empty, every image below the view (inactive ones
    // too) except those on the view's own object.
    std::vector<Handle<Image>> images;

    static constexpr float kBlinkOut = 0.3f; // seconds to transparent black
    static constexpr float kBlinkIn = 0.1f;  // seconds back to opaque white

    void onLoaded() override;
    void onEnable() override;

    void setStars(int count);

private:
    void blink(int points);
};

} // namespace sw
