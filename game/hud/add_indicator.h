// Asks for an off-screen marker on this object each time it is enabled (AddCustomIndicator: with
// its own picture). When disabled it lets go of its marker, so a pooled object taken again at once
// never keeps two.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/data/describe.h"

namespace sw {

class IndicatorBase;
class IndicatorManagerSo;

class AddIndicator : public Component {
public:
    static void describe(TypeBuilder<AddIndicator>& t);
    IndicatorManagerSo* indicatorManagerSo = nullptr;

    void onEnable() override;
    void onDisable() override;

protected:
    void spawn(const std::string* sprite);
    Handle<IndicatorBase> marker_;
};

class AddCustomIndicator : public AddIndicator {
public:
    static void describe(TypeBuilder<AddCustomIndicator>& t);
    std::string sprite; // the marker's own picture when empty

    void onEnable() override;
};

} // namespace sw
