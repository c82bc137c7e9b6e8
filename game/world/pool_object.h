// Marks an object template as a pool key: the pool copies `templateName` and files the copies
// under `objectName`.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace sw {

class PoolObject : public Component {
public:
    std::string objectName;
    std::string templateName;

    // The data-load fix-up: both names become the template object's own name.
    void fillFromOwner();
};

} // namespace sw
