// The selection highlight of a button: shows or hides its background image (the image component
// is switched, its object stays).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

template <class T>
class TypeBuilder;

class SetActive : public Component {
public:
    static void describe(TypeBuilder<SetActive>& t);

    Handle<Image> buttonBG;

    void setBGActive(bool value);
};

} // namespace sw
