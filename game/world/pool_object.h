// Marks an object template as a pool key: the keyed pool files copies of `template_` under
// `objectName`. Both default to the template object's own name when left empty.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/data/describe.h"

namespace sw {

class PoolObject : public Component {
public:
    static void describe(TypeBuilder<PoolObject>& t);
    std::string objectName;
    TemplateRef template_;

    // The data-load fix-up: empty names become the template object's own name.
    void onLoaded() override;
};

} // namespace sw
