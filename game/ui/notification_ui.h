// The generic notice window ("Not Enough Coin" and the like). Its users create it from a template,
// fill it with showNotification() and leave it: OK and close both play the closing animation, wait
// its length in real time (so it closes while the game is paused), set the time scale back to 1
// and destroy the window.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"

namespace sw {

struct TemplateRef;
class World;
class Transform;

class NotificationUI : public Component {
public:
    static void describe(TypeBuilder<NotificationUI>& t);
    static constexpr std::string_view kOpenState = "OptionsMenuOpen";
    static constexpr std::string_view kCloseTrigger = "CloseMenu";

    void onCreate() override;

    // Writes the title and body and plays the opening animation.
    void showNotification(const std::string& body, const std::string& title);
    // Shows the coin store's button beside OK, OK moving to the mirror of its place (for "Not
    // Enough Coin"): it leaves for the coin store.
    void offerCoinStore();
    void openCoinStore();
    // The closing sequence; a second call while closing does nothing.
    void close();
    bool closing() const { return closing_; }

    Handle<Text> title;
    Handle<Text> bodyTxt;
    Handle<Animator> animator;
    Handle<UIButton> okBtn; // optional
    Handle<UIButton> closeBtn;
    Handle<UIButton> coinStoreBtn; // optional; hidden until offered
    // The clip (of the animator's controller) whose length the closing waits.
    std::string openMenuAnimationClip;

private:
    Routine closeAfterAnimation(float seconds);
    bool closing_ = false;
};

// Creates a notice from its template under `parent`, shows it and activates it; nullptr (with a
// log line) when the template is missing or has no NotificationUI.
NotificationUI* showNotice(World& world, const TemplateRef& notice, Transform* parent,
                           const std::string& body, const std::string& title);

// "Not Enough Coin" with the way to the coin store.
NotificationUI* showNotEnoughCoin(World& world, const TemplateRef& notice, Transform* parent);

// The texts of the shops' notices.
inline constexpr const char* kNotEnoughCoin = "Not Enough Coin";
inline constexpr const char* kNotificationTitle = "Notification";

} // namespace sw
