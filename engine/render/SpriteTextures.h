#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A decoded sprite: RGBA, top row first.
struct SpriteImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// "Sprites/<name>" resolves to resources/Sprites/<name>.png.
std::filesystem::path SpritePath(const std::string& name);
// Decodes a sprite; a missing or unreadable file logs one line naming the sprite and its path.
std::optional<SpriteImage> LoadSpriteImage(const std::string& name);

// The GL textures of the sprites drawn so far, loaded on first use. Needs the renderer's GL context.
class SpriteTextures {
public:
    // 0 for an empty name or a sprite that does not load (reported once; callers draw a flat colour).
    unsigned Get(const std::string& name);
    unsigned White();
    // A soft round dot, for particles without a sprite.
    unsigned Dot();
    void Shutdown();

private:
    unsigned Upload(const SpriteImage& image);

    std::map<std::string, unsigned> textures_;
    unsigned white_ = 0, dot_ = 0;
};

}  // namespace engine
