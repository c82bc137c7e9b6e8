// The browser's services: vibration, new windows and the persisted file store.
#include <emscripten.h>

#include <string>

#include "platform/web/web.h"

namespace sw {

// A page without the hook is allowed: the check inside the script then turns the call into a
// no-op.
void syncWebFiles() {
    EM_ASM({
        if (Module.saltwakeSyncFiles) Module.saltwakeSyncFiles();
    });
}

std::error_code WebSaveFileSystem::syncFolder(const std::string& folder) {
    // The browser sync runs even when the folder sync failed, and it reports nothing back, so the
    // returned error is the one from files_ alone.
    const std::error_code error = files_.syncFolder(folder);
    syncWebFiles();
    return error;
}

void WebHaptics::pulse(HapticPulse pulse) {
    const int ms = pulse == HapticPulse::Heavy ? 40 : 15;
    EM_ASM(
        {
            if (navigator.vibrate) navigator.vibrate($0);
        },
        ms);
}

bool WebBrowserOpener::open(std::string_view address) {
    std::string reason;
    if (!isOpenableAddress(address, &reason)) {
        log_.warning("Browser: refused to open an address: " + reason);
        return false;
    }
    // A string_view need not end in a zero byte, but UTF8ToString reads up to one, hence the copy.
    const std::string text(address);
    EM_ASM({ Module.saltwakeOpen(UTF8ToString($0)); }, text.c_str());
    log_.info("Browser: opened " + text);
    return true;
}

} // namespace sw
