// The label of a shop's select button: "Select" or "Selected".
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/graphic.h"

namespace sw {

template <class T>
class TypeBuilder;

class SelectBtn : public Component {
public:
    static void describe(TypeBuilder<SelectBtn>& t);
    static constexpr const char* kSelect = "Select";
    static constexpr const char* kSelected = "Selected";

    Handle<Text> selectTxt;

    void setButton(std::string txt);
    std::string text() const;
};

} // namespace sw
