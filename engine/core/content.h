// What the World asks of the data layer: building scenes, templates and data assets from files.
// The data layer (engine/data) implements it; tests may provide their own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace sw {

class World;
class Scene;
class GameObject;
class Transform;
class DataAsset;

class ContentSource {
public:
    virtual ~ContentSource() = default;
    virtual bool sceneExists(std::string_view name) const = 0;
    // Builds the scene's objects (not yet activated) as roots of `scene`. On failure nothing is
    // left behind and `error` is one line naming the file, the object and the field.
    virtual bool buildScene(World& world, Scene& scene, std::string& error) = 0;
    // Builds a copy of a template's tree (not yet activated) under `parent`.
    virtual GameObject* buildTemplate(World& world, std::string_view name, Transform* parent,
                                      std::string& error) = 0;
    // Whether a template a data field refers to can be built, so a damaged one is reported when
    // the file that names it loads rather than when it is first used. The default trusts it.
    virtual bool checkTemplate(World& /*world*/, std::string_view /*name*/, std::string& /*error*/) {
        return true;
    }
    // Builds a copy of a live object's tree (not yet activated) under `parent`.
    virtual GameObject* buildCopy(World& world, const GameObject& original, Transform* parent,
                                  std::string& error) = 0;
    // Creates and reads a data asset; the World keeps it.
    virtual std::unique_ptr<DataAsset> buildAsset(World& world, std::string_view name,
                                                  std::string& error) = 0;
};

} // namespace sw
