/*
 * Keeps a numbered log inside a text label and opens or closes its panel. The label's own text is
 * the store of past entries: setLogText() reads it, trims it when too long, appends and writes it
 * back.
 */
#include "game/ui/log_controller.h"

#include "engine/core/game_object.h"
#include "engine/data/registry.h"

namespace sw {

namespace {

// Continuation bytes have the top bits 10: in a two-byte letter C3 A9, C3 counts and A9 does not.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; // not a UTF-8 continuation byte
}

} // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t n = 0;
    for (const char byte : text)
        n += startsCharacter(byte);
    return n;
}

// For "abcde" keepFrom is 2, so the loop stops at 'c' and "cde" is kept. Empty text comes back
// empty.
std::string dropOlderHalf(const std::string& text) {
    const std::size_t keepFrom = characterCount(text) / 2;
    std::size_t seen = 0, at = 0;
    for (; at < text.size(); ++at)
        if (startsCharacter(text[at]) && seen++ == keepFrom) break;
    return text.substr(at);
}

void LogController::setLogText(const std::string& logTxt) {
    Text* box = logTextBox.get();
    if (!box) return;
    // The length is tested before the append: 10001 characters lose 5000 and keep 5001. The cut
    // goes by characters, so the oldest entry left may be partial.
    std::string text = characterCount(box->text) > kMaxTextLength ? dropOlderHalf(box->text) : box->text;
    text.append("Log [").append(std::to_string(_logID)).append("]: ").append(logTxt).push_back('\n');
    box->setText(std::move(text));
    ++_logID;
}

void LogController::setArrowScaleX(float x) {
    if (GameObject* arrow = buttonImg.get()) {
        // Only x changes; its sign mirrors the arrow.
        Vec3 scale = arrow->transform().localScale();
        scale.x = x;
        arrow->transform().setLocalScale(scale);
    }
}

void LogController::openPanel() {
    if (Animator* a = animationCom.get()) a->play("Panel Open");
    setArrowScaleX(-1);
}

void LogController::closePanel() {
    if (Animator* a = animationCom.get()) a->play("Panel Close");
    setArrowScaleX(1);
}

void LogController::logPanelToggle() {
    // The flag picks the action first and flips afterwards.
    if (_panelOpen) {
        closePanel();
    } else {
        openPanel();
    }
    _panelOpen = !_panelOpen;
}

void LogController::describe(TypeBuilder<LogController>& t) {
    t.field("animationCom", &LogController::animationCom)
        .field("buttonImg", &LogController::buttonImg)
        .field("logTextBox", &LogController::logTextBox)
        .field("_panelOpen", &LogController::_panelOpen)
        .field("_logID", &LogController::_logID)
        .operation("OpenPanel", &LogController::openPanel)
        .operation("ClosePanel", &LogController::closePanel)
        .operation("LogPanelToggle", &LogController::logPanelToggle);
}

} // namespace sw
