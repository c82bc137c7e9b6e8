/*
 * Makes up a number of each kind and a text, stores them, reads them back and shows the result in
 * one text label. The generated values stay in fields, and saving writes those fields. Loading
 * goes from the store straight to the label and leaves the fields alone, so a save after a load
 * writes the values last generated, not the ones on show. Outcome callbacks report through the
 * popup channel, and a finished load also refreshes the label.
 */
#include "game/save/controller.h"

#include <charconv>
#include <string_view>

#include "engine/core/number_text.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/data/event_channels.h"
#include "game/data/key_manager.h"
#include "game/data/popup_extension.h"
#include "game/save/saved.h"

namespace sw {

namespace {

std::string floatText(float value) {
    char buffer[32];
    const auto result = toChars(buffer, buffer + sizeof buffer, value);
    // The length comes from result.ptr, so the buffer needs no terminating zero.
    return std::string(buffer, result.ptr);
}

} // namespace

void Controller::setLabel(std::string text) {
    // Without a label the text is dropped and the calling operation still does the rest of its
    // work.
    if (Text* label = description.get()) label->setText(std::move(text));
}

void Controller::show(std::int32_t i, float f, const std::string& s, const char* tail) {
    setLabel("Int value: " + std::to_string(i) + "\nFloat value: " + floatText(f) + "\nString value: " + s +
             tail);
}

void Controller::message(const char* body, const char* title, bool onlyLog) {
    PopupExtension::showPopup(popupEvent, world().log(), body, title, onlyLog);
}

std::string Controller::randomString(int length) {
    static constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    // The upper bound is exclusive: with 62 characters the index runs from 0 to 61. A length of
    // zero or less skips the loop and gives an empty text.
    for (int i = 0; i < length; ++i)
        out.push_back(
            kCharacters[static_cast<std::size_t>(world().random().range(0, int(kCharacters.size())))]);
    return out;
}

void Controller::randomGen() {
    mRandomInt = world().random().range(1, 100);
    mRandomFloat = world().random().range(0.0f, 1.0f);
    // The length is drawn before the characters, so a text of 7 takes 8 calls on the world's
    // shared generator.
    mRandomString = randomString(world().random().range(5, 15));
    show(mRandomInt, mRandomFloat, mRandomString, "");
}

void Controller::localSave() {
    writeSaved(world(), SaveKeys::IntVal, mRandomInt);
    writeSaved(world(), SaveKeys::FloatVal, mRandomFloat);
    writeSaved(world(), SaveKeys::StringVal, mRandomString);
    setLabel("Value saved");
}

void Controller::localLoad() {
    show(readSaved(world(), SaveKeys::IntVal), readSaved(world(), SaveKeys::FloatVal),
         readSaved(world(), SaveKeys::StringVal), "\nLoaded from storage");
}

void Controller::onDataLoaded() {
    message("Data loaded successfully from cloud.", "Success");
    localLoad();
}

void Controller::onDataSaved() {
    message("Data saved successfully to cloud.", "Success");
}
void Controller::onDataLoadFailed() {
    message("Data not loaded.", "Failed");
}
void Controller::onDataSaveFailed() {
    message("Data not saved.", "Failed");
}
void Controller::onSignInFailed() {
    message("SignInFailed.", "Failed");
}
void Controller::onSignedIn() {
    // The one message that passes onlyLog as true; the others leave it at false.
    message("Signed in", "Popup", true);
}

void Controller::describe(TypeBuilder<Controller>& t) {
    // These texts are separate from the C++ names, so renaming a member does not change the name
    // it is registered under.
    t.field("popupEvent", &Controller::popupEvent)
        .field("tstFloat", &Controller::tstFloat)
        .field("description", &Controller::description)
        .field("mRandomInt", &Controller::mRandomInt)
        .field("mRandomFloat", &Controller::mRandomFloat)
        .field("mRandomString", &Controller::mRandomString)
        .operation("RandomGen", &Controller::randomGen)
        .operation("LocalSave", &Controller::localSave)
        .operation("LocalLoad", &Controller::localLoad)
        .operation("OnDataLoaded", &Controller::onDataLoaded)
        .operation("OnDataSaved", &Controller::onDataSaved)
        .operation("OnDataLoadFailed", &Controller::onDataLoadFailed)
        .operation("OnDataSaveFailed", &Controller::onDataSaveFailed)
        .operation("OnSignInFailed", &Controller::onSignInFailed)
        .operation("OnSignedIn", &Controller::onSignedIn)
        .operation("OnSignedOut", &Controller::onSignedOut)
        .operation("CloudSave", &Controller::cloudSave)
        .operation("CloudLoad", &Controller::cloudLoad);
}

} // namespace sw
