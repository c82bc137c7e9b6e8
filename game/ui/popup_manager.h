// The popup display: listens to a popup channel, writes every message to the program log, appends
// it to the on-screen log panel when that is in use, and unless the message is log-only shows it
// as a popup made from a template (one per message; several may be on screen at once).
//
// One display per World: a later one destroys its own object, never becomes the instance and never
// listens. With _IsPersistent the display is kept across scene loads.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/data/describe.h"
#include "game/data/messenge.h"

namespace sw {

class PopupEvent;

class PopupManager : public Component {
public:
    static void describe(TypeBuilder<PopupManager>& t);
    static PopupManager* instance(const World& world);

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // The channel listener.
    void call(const Messenge& message);
    void showPopup(const std::string& description, const std::string& title, bool onlyLog);
    // Shows the log panel when useLog, hides it otherwise.
    void toggleLogPanel();

    bool _IsPersistent = false;
    PopupEvent* popupEvent = nullptr;
    bool usePopup = true;
    float popupDuration = 3;
    TemplateRef popupTemplate; // carries a SetPopup
    bool useLog = false;
    Handle<GameObject> logDisplayManger; // carries a LogDisplayManager

private:
    bool duplicate_ = false;
};

} // namespace sw
