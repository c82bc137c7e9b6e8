// A content source for tests whose templates are made in code: every scene loads empty, copies of
// live objects and data assets are refused. A test derives and builds its templates.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/content.h"

namespace sw::test {

struct CodeContent : ContentSource {
    bool sceneExists(std::string_view) const override { return true; }
    bool buildScene(World&, Scene&, std::string&) override { return true; }
    GameObject* buildCopy(World&, const GameObject&, Transform*, std::string& error) override {
        error = "no copies";
        return nullptr;
    }
    std::unique_ptr<DataAsset> buildAsset(World&, std::string_view, std::string& error) override {
        error = "no assets";
        return nullptr;
    }
};

} // namespace sw::test
