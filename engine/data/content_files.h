// Scenes, templates and data assets read from the assets folder:
//   assets/scenes/NAME.json     { "format": 1, "objects": [OBJECT, ...], "<settings>": {...} }
//   assets/templates/NAME.json  OBJECT
//   assets/data/NAME.json       { "type": "CoinSo", "fields": {...} }
// OBJECT = { "name", "id", "active", "tag", "layer", "position", "rotation", "scale",
//            "template" (start from a template's tree), "components": [{ "type", "enabled",
//            "fields" }], "children": [OBJECT, ...] }
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/content.h"
#include "engine/data/registry.h"

namespace sw {

// How deep templates and data assets may nest (a template whose objects instance another, which
// instances another...). Designer files nest a few levels; a deeper chain is refused by name.
inline constexpr std::size_t kMaxBuildNesting = 64;

class FileContent final : public ContentSource {
public:
    FileContent(Registry& registry, std::string assetsRoot);

    bool sceneExists(std::string_view name) const override;
    bool buildScene(World& world, Scene& scene, std::string& error) override;
    GameObject* buildTemplate(World& world, std::string_view name, Transform* parent,
                              std::string& error) override;
    GameObject* buildCopy(World& world, const GameObject& original, Transform* parent,
                          std::string& error) override;
    std::unique_ptr<DataAsset> buildAsset(World& world, std::string_view name, std::string& error) override;

    // Builds the template once (then discards it); the answer is kept until clearCache().
    bool checkTemplate(World& world, std::string_view name, std::string& error) override;

    bool templateExists(std::string_view name) const;
    const std::string& root() const { return root_; }
    // Drops parsed templates (after editing files in a running game).
    void clearCache() {
        templates_.clear();
        checked_.clear();
    }

private:
    const DataValue* templateData(std::string_view name, std::string& error);
    bool readFile(const std::string& path, DataValue& out, std::string& error) const;

    // Assets and templates being built, outermost first: one named again refers to itself.
    bool enterBuild(std::string key, std::string& error);
    bool buildingAnAsset() const;
    // Checks the templates whose check was put off while an asset was being built.
    bool checkDeferredTemplates(World& world, std::string& error);

    Registry& registry_;
    std::string root_;
    std::vector<std::string> building_;
    std::unordered_map<std::string, std::string> checked_; // template -> its error, empty when good
    // A template named by an asset under construction may refer back to that asset (a pool and the
    // copies that give themselves back to it): it is checked once the asset exists.
    std::vector<std::string> deferredChecks_;
    std::unordered_map<std::string, DataValue> templates_;
};

// Builds one OBJECT tree (dormant) from data; nullptr when the data is bad (see ctx.errors).
GameObject* buildObjectTree(const DataValue& data, Transform* parent, ReadContext& ctx,
                            FileContent* templates);
// Writes an object tree in the data-file schema.
DataValue writeObjectTree(const GameObject& object, WriteContext& ctx);

// A folder name such as a scene, template or asset name must stay inside its folder.
bool isPlainName(std::string_view name);

// Where the assets are: $SALTWAKE_ASSETS, else "assets" beside the executable, else the sources'.
std::string findAssetsRoot(const char* argv0);

} // namespace sw
