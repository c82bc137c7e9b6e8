// The save store's demonstration panel: a text label and buttons that exercise the store. The
// designer wires its operations to buttons.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "game/data/float_variable.h"

namespace sw {

class PopupEvent;

class Controller : public Component {
public:
    static void describe(TypeBuilder<Controller>& t);
    // Random values: an integer 1..99, a float 0..1, and a text of 5..14 characters.
    void randomGen();
    // `length` characters drawn uniformly from A-Z, a-z and 0-9.
    std::string randomString(int length);
    // Stores the three values under "IntVal", "FloatVal" and "StringVal" (three writes).
    void localSave();
    void localLoad();
    void onDataLoaded();
    void onDataSaved();
    void onDataLoadFailed();
    void onDataSaveFailed();
    void onSignInFailed();
    void onSignedIn();
    void onSignedOut() {}
    void cloudSave() {}
    void cloudLoad() {}

    PopupEvent* popupEvent = nullptr;
    Handle<Text> description; // the panel's label
    FloatReference tstFloat;  // not read by any operation

    std::int32_t mRandomInt = 0;
    float mRandomFloat = 0;
    std::string mRandomString;

private:
    void show(std::int32_t i, float f, const std::string& s, const char* tail);
    void setLabel(std::string text);
    void message(const char* body, const char* title, bool onlyLog = false);
};

} // namespace sw
