// saltwake: the game's entry point. See README.md for the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/data_files.h"
#include "app/game_app.h"
#include "app/output_files.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "engine/data/operation_call.h"

// The page asks for the live snapshot (as --state-out writes it) through this; the caller frees
// the text with _free. `app` is the address the running game handed to the page.
extern "C" EMSCRIPTEN_KEEPALIVE char* saltwake_snapshot(sw::GameApp* app) {
    const std::string text = app->snapshot().write(2);
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

// The screen centre of a named UI object in drawable pixels from the bottom-left, into out[0..1];
// 0 when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE int saltwake_screen_center(sw::GameApp* app, const char* name, float* out) {
    sw::Vec2 at;
    if (!app->screenCenterOf(name, at)) return 0;
    out[0] = at.x;
    out[1] = at.y;
    return 1;
}

// Calls a registered operation of a scene object or data asset by name, as a script's "call" line
// does (the browser test ends a run this way); `hasArgument` says whether `argument` is passed.
// 0, with the reason logged, when the call could not be made.
extern "C" EMSCRIPTEN_KEEPALIVE int saltwake_call(sw::GameApp* app, const char* name, const char* operation,
                                                  double argument, int hasArgument) {
    const sw::DataValue value(argument);
    const std::string why = sw::callOperationByName(app->world(), app->registry(), name, operation,
                                                    hasArgument ? &value : nullptr);
    if (why.empty()) return 1;
    app->world().log().warning(std::string("The page's call of ") + name + "." + operation +
                               " failed: " + why);
    return 0;
}

// The active scene's name ("" when none): a cheap question for the page to ask every frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* saltwake_active_scene(sw::GameApp* app) {
    const sw::Scene* scene = app->world().activeScene();
    return scene ? scene->name().c_str() : "";
}
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sw::AppOptions options;
    std::string error;
    if (!sw::parseOptions(args, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(sw::kUsage, stdout);
        return 0;
    }
    if (!options.canonicalize.empty()) return sw::canonicalizeDataFiles(options.canonicalize);
    if (!options.stateOut.empty()) {
        if (const std::string problem = sw::stateOutProblem(options.stateOut); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 2;
        }
    }
    sw::GameApp app(options, sw::findAssetsRoot(argv[0]));
    if (!app.start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const int status = app.run();
    if (!options.stateOut.empty() && !app.writeState(options.stateOut, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return status;
}
