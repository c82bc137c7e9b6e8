// The scrolling on-screen log panel: numbered entries ("Log [1]: ...") in a multi-line label,
// and an arrow button that opens and closes the panel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

class LogController : public Component {
public:
    static void describe(TypeBuilder<LogController>& t);
    // Past this many characters (not bytes) the older half of the text is dropped before an append.
    static constexpr std::size_t kMaxTextLength = 10000;

    void setLogText(const std::string& logTxt);
    void openPanel();
    void closePanel();
    void logPanelToggle();

    Handle<Animator> animationCom;
    Handle<GameObject> buttonImg; // the open/close arrow, mirrored while open
    Handle<Text> logTextBox;

    bool _panelOpen = false;
    std::int32_t _logID = 1; // number of the next entry

private:
    void setArrowScaleX(float x);
};

// Characters (not bytes) of UTF-8 text: an accented letter counts once.
std::size_t characterCount(std::string_view text);
// Keeps the text from its character length/2 on (rounded down); a multi-byte letter is never cut.
std::string dropOlderHalf(const std::string& text);

} // namespace sw
