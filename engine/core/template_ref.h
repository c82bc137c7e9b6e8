// A reference to a template by name ({"template": "Coin"} in data): what a component holds to make
// copies of a template, without pulling in the data registry.
#pragma once

#include <string>

namespace sw {

struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

} // namespace sw
