// A sample record carried by the custom-class channel.
#pragma once

#include <cstdint>
#include <string>

namespace sw {

struct DataClass {
    DataClass(std::string name_, std::int32_t money_, float health_, std::int32_t damage_)
        : name(std::move(name_)), money(money_), health(health_), damage(damage_) {}

    std::string name;
    std::int32_t money;
    float health;
    std::int32_t damage;
};

} // namespace sw
