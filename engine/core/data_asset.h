// A process-wide designer data object (a wallet, a catalogue, a pool, an event channel). Created
// once, the first time anything names it, and shared by every scene.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace sw {

class DataAsset : public Object {
public:
    const std::string& name() const { return name_; }
    // Runs once, right after the asset is created and its fields are read.
    virtual void onEnable() {}
    // Runs when the World shuts down.
    virtual void onDisable() {}

private:
    friend class World;
    std::string name_;
};

} // namespace sw
