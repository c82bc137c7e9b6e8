// The full-screen ad of the simulated ad network, drawn over the game: while an ad is on show the
// card is active (a full-screen image that takes every touch, so nothing below it can be pressed),
// with the kind of ad, a countdown and a close button; closing early gives no reward. Lives on the
// ads manager's object, on a canvas above every other.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace sw {

class AdScreenUI : public Component {
public:
    static void describe(TypeBuilder<AdScreenUI>& t);

    Handle<GameObject> card;
    Handle<Text> kindText;
    Handle<Text> countdownText;
    Handle<Image> progressBar;

    void onCreate() override;
    // Follows the network's overlay every frame (real time: ads run while the game is paused).
    void onLateFrame() override;
    // The close button: ends the ad at once.
    void close();

private:
    void refresh();
};

} // namespace sw
