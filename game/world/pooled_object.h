// Base of everything the keyed object pool (ObjectPoolerV2) hands out.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace sw {

class IPooledObject : public Component {
public:
    // The pool key (the template's name) this object belongs to; set by the pool.
    std::string objectType;

    // Each hand-out, after the object is activated and placed.
    virtual void onObjectSpawn() = 0;
    // Each return, before the object is deactivated.
    virtual void onObjectDeSpawn() = 0;
};

} // namespace sw
