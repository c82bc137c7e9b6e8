// Identity components: data on a scene object (a key, a title, a description and icon) with no
// behaviour at run time.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace sw {

class Key : public Component {
public:
    static void describe(TypeBuilder<Key>& t);
    // A Key stands for its key text wherever one is expected.
    operator std::string_view() const { return key; }
    // Right after loading: an unset key becomes the object's name.
    void onLoaded() override;

    std::string key;
};

class Title : public Key {
public:
    static void describe(TypeBuilder<Title>& t);
    std::string title;
};

class BasicInfo : public Title {
public:
    static void describe(TypeBuilder<BasicInfo>& t);
    std::string description;
    std::string icon; // sprite name in the art library
};

// For objects that expose a BasicInfo component.
class IBasicInfo {
public:
    virtual ~IBasicInfo() = default;
    virtual BasicInfo* basicInfo() const = 0;
    virtual void setBasicInfo(BasicInfo* info) = 0;
};

} // namespace sw
