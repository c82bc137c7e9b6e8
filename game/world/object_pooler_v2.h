// A keyed pool of scene objects made once when the scene starts: copies are activated and placed
// when handed out and deactivated when given back, never created or destroyed while playing
// (unless a pool runs dry, which grows it by one copy with a warning).
//
// One pooler is active per world (reached through ObjectPoolerV2::instance); a second one
// destroys its own object when created.
#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/describe.h"

namespace sw {

class World;

class ObjectPoolerV2 : public Component {
public:
    static void describe(TypeBuilder<ObjectPoolerV2>& t);
    struct Pool {
        // The template to copy; its name is the pool key.
        TemplateRef poolObject;
        // Copies made at start.
        int objectSize = 0;
        static void describe(TypeBuilder<Pool>& t);
    };
    std::vector<Pool> pools;

    // The active pooler of the world, or nullptr.
    static ObjectPoolerV2* instance(World& world);

    // A free copy of objectType, active and at position; nullptr (with a warning) when no pool
    // holds that key.
    GameObject* spawnFromPool(const std::string& objectType, Vec3 position);
    // Gives a handed-out object back; an object that is not pooled is destroyed with a warning.
    void returnToPool(GameObject& object);

    // Free copies waiting in a pool (0 for an unknown key).
    std::size_t freeCount(const std::string& objectType) const;
    // Copies made since the pools were built, across all keys (the start-up copies excluded).
    int copiesMadeAfterStart() const { return copiesMadeAfterStart_; }

    void onCreate() override;

private:
    void buildPools();
    // A new inactive copy under the key's parent, appended to its queue.
    bool addCopy(const std::string& key);

    std::unordered_map<std::string, std::deque<Handle<GameObject>>> poolDictionary_;
    std::unordered_map<std::string, Handle<GameObject>> objectTypeParent_;
    int copiesMadeAfterStart_ = 0;
};

} // namespace sw
