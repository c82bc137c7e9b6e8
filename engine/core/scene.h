// A loaded scene: its name and its root objects, in file order.
#pragma once

#include <string>
#include <vector>

namespace sw {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    // True once the load completed and its objects are live.
    bool isLoaded() const { return loaded_; }

private:
    friend class World;
    std::string name_;
    std::vector<GameObject*> roots_;
    bool loaded_ = false;
    bool unloading_ = false;
};

enum class LoadMode { Single, Additive };

// The progress of a scene load that completes over the following frames.
struct SceneLoad {
    std::string name;
    LoadMode mode = LoadMode::Single;
    float progress = 0; // 0 .. 1
    bool done = false;
    bool failed = false;
    std::string error;
};

} // namespace sw
