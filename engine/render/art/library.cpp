/*
 * Serves meshes and sprites by name, making each on first request and keeping it for later ones.
 * add fills name tables that point at recipes; mesh and sprite consult those tables and a cache,
 * and run the recipe when there is no stored result. A failed lookup records an error and returns
 * an empty mesh or image in its place.
 */
#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/art/art.h"
#include "engine/render/art/canvas.h"
#include "engine/render/art/sdf.h"

namespace sw {

namespace {

// A constant negative distance puts each pixel inside the shape; at 4 x 4, coverage works out as
// 0.5 + 1 / 0.5 = 2.5, clamped to 1.
void drawWhite(art::Canvas& c) {
    c.fill(
        c.all(), [](Vec2) { return -1.0f; }, Color::white());
}

void drawParticleDot(art::Canvas& c) {
    c.paint(
        c.all(),
        [](Vec2 p) {
            return art::sdf::circle(p, {0, 0}, 1.0f);
        },
        [](Vec2 p) {
            // Squared so the dot fades gently towards its rim: halfway out alpha is 0.25, at the
            // edge 0.
            const float falloff = clamp01(1.0f - p.length());
            return Color{1, 1, 1, falloff * falloff};
        });
}

// The recipes never change; one immutable table serves every library.
const ArtCatalogue& basicArt() {
    static const ArtCatalogue instance{
        {}, {{"particle/dot", 64, 64, drawParticleDot, {}}, {"white", 4, 4, drawWhite, {}}}};
    return instance;
}

} // namespace

// The built-in recipes go in first, so a catalogue passed to the other constructor cannot replace
// "white" or "particle/dot".
ArtLibrary::ArtLibrary(Log* log) : log_(log) {
    add(basicArt());
}

ArtLibrary::ArtLibrary(const ArtCatalogue& catalogue, Log* log) : ArtLibrary(log) {
    add(catalogue);
}

// Stores the addresses of the catalogue's recipes, so the catalogue must outlive the library and
// its lists must not be reallocated.
void ArtLibrary::add(const ArtCatalogue& catalogue) {
    for (const MeshRecipe& r : catalogue.meshes) {
        if (!meshRecipes_.emplace(r.name, &r).second) {
            fail("Mesh \"" + r.name + "\" is in two art catalogues; the first one's is kept");
            continue;
        }
        meshNames_.push_back(r.name);
    }
    for (const SpriteRecipe& r : catalogue.sprites) {
        if (!spriteRecipes_.emplace(r.name, &r).second) {
            fail("Sprite \"" + r.name + "\" is in two art catalogues; the first one's is kept");
            continue;
        }
        spriteNames_.push_back(r.name);
    }
}

bool ArtLibrary::hasMesh(std::string_view name) const {
    return meshRecipes_.find(name) != meshRecipes_.end();
}

bool ArtLibrary::hasSprite(std::string_view name) const {
    return findSprite(name) != nullptr;
}

const SpriteRecipe* ArtLibrary::findSprite(std::string_view name) const {
    auto it = spriteRecipes_.find(name);
    return it == spriteRecipes_.end() ? nullptr : it->second;
}

void ArtLibrary::fail(std::string message) {
    lastError_ = std::move(message);
    if (log_) log_->error(lastError_);
}

const MeshData& ArtLibrary::mesh(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    auto recipe = meshRecipes_.find(name);
    // A failure is not cached, so asking again for an unknown name reports it again.
    if (recipe == meshRecipes_.end()) {
        fail("Unknown mesh \"" + std::string(name) +
             "\": ArtLibrary::meshNames() lists the names it can make");
        return emptyMesh_;
    }
    return meshes_.emplace(std::string(name), recipe->second->make(std::string(name))).first->second;
}

const ImageData& ArtLibrary::sprite(std::string_view name) {
    const SpriteRecipe* recipe = findSprite(name);
    if (!recipe) {
        fail("Unknown sprite \"" + std::string(name) +
             "\": ArtLibrary::spriteNames() lists the names it can make");
        return emptyImage_;
    }
    return sprite(name, recipe->width, recipe->height);
}

const ImageData& ArtLibrary::sprite(std::string_view name, int width, int height) {
    // Clamped before the key is built, so widths 5000 and 4096 share one cached image and the
    // canvas gets a positive size.
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    const SpriteRecipe* recipe = findSprite(name);
    if (!recipe) {
        fail("Unknown sprite \"" + std::string(name) +
             "\": ArtLibrary::spriteNames() lists the names it can make");
        return emptyImage_;
    }
    // The recipe's own size uses the bare name, so both overloads share that entry; "white" at 8 x
    // 8 is stored as "white@8x8".
    std::string key = std::string(name);
    if (width != recipe->width || height != recipe->height) {
        // Appended piece by piece: GCC 12 warns falsely on a chain of string additions here.
        key.append(1, '@').append(std::to_string(width)).append(1, 'x').append(std::to_string(height));
    }
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    art::Canvas canvas(width, height);
    recipe->draw(canvas);
    return sprites_.emplace(key, canvas.toImage(std::string(name))).first->second;
}

Vec2 ArtLibrary::spriteSize(std::string_view name) const {
    const SpriteRecipe* recipe = findSprite(name);
    // Unlike sprite, an unknown name gives a default value here and reports no error.
    return recipe ? Vec2{float(recipe->width), float(recipe->height)} : Vec2{};
}

Vec4 ArtLibrary::spriteBorder(std::string_view name) const {
    const SpriteRecipe* recipe = findSprite(name);
    return recipe ? recipe->border : Vec4{};
}

// Fills the caches ahead of use, with sprites at their recipe size; other sizes are still drawn on
// request.
void ArtLibrary::generateAll() {
    for (const auto& name : meshNames_)
        mesh(name);
    for (const auto& name : spriteNames_)
        sprite(name);
}

} // namespace sw
