// The off-screen indicators' shared asset: the pool of markers and the HUD container they live
// in. A target asks for a marker when it is enabled; while no live container is registered (before
// the container's first frame in a play scene, or after its scene unloaded) the request waits and
// is served when the container registers, if its target is still active then.
#pragma once

#include <string>
#include <vector>

#include "engine/core/data_asset.h"
#include "engine/core/game_object.h"
#include "engine/data/describe.h"

namespace sw {

class IndicatorBase;
class ScriptAblePoolParent;

class IndicatorManagerSo : public DataAsset {
public:
    static void describe(TypeBuilder<IndicatorManagerSo>& t);
    ScriptAblePoolParent* pool = nullptr;
    Handle<GameObject> parent; // the HUD container, set at run time

    // A marker on `target` (showing `sprite` when given, else the marker's own picture); nullptr
    // when the request waits for a container or no marker could be made.
    IndicatorBase* spawn(GameObject& target);
    IndicatorBase* spawn(GameObject& target, const std::string& sprite);
    // Registers the container: a fresh pool, then the waiting requests.
    void setParent(GameObject& container);
    // Drops a waiting request of `target` (it was disabled before a container came).
    void cancel(const GameObject& target);
    int waitingCount() const { return int(waiting_.size()); }

private:
    struct Request {
        Handle<GameObject> target;
        std::string sprite;
        bool custom = false;
    };
    IndicatorBase* take(GameObject& target, const std::string* sprite);
    std::vector<Request> waiting_;
};

} // namespace sw
