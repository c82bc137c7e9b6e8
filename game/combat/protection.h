// Protection points held in a data asset; never negative. While inactive the points read 0 and
// nothing adds to or takes from them.
#pragma once

#include "engine/core/data_asset.h"

namespace sw {

template <class T>
class TypeBuilder;

class Protection : public DataAsset {
public:
    static void describe(TypeBuilder<Protection>& t);

    bool active = true;
    float point = 0;

    float getPoint() const { return active ? point : 0; }
    // Stores the larger of value and 0, whether active or not.
    void setPoint(float value);
    void addProtection(float amount);
    // Takes points away, never below 0.
    void removeProtection(float amount);
    void setActive(bool value) { active = value; }
};

} // namespace sw
