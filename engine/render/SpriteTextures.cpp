/*
 * Turns sprite names into GL textures, decoding a named PNG at most once until Shutdown. Get
 * answers from the map, and on a miss runs LoadSpriteImage and Upload and stores the handle, 0
 * included. White and Dot build their pictures in memory on first use and keep their handles
 * outside the map. Uploading and deleting need the GL context current, so Shutdown must run before
 * the context goes away.
 */
#include "engine/render/SpriteTextures.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#include <stb_image.h>

#include <cmath>

namespace engine {

std::filesystem::path SpritePath(const std::string& name) { return Resources::Root() / "Sprites" / (name + ".png"); }

std::optional<SpriteImage> LoadSpriteImage(const std::string& name) {
    auto path = SpritePath(name);
    if (!std::filesystem::exists(path)) {
        Log::Error("Sprites: no sprite \"{}\" at {}; drawn as a flat colour", name, path.string());
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds; channels receives the file's own
    // count.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data || w <= 0 || h <= 0) {
        Log::Error("Sprites: the sprite \"{}\" at {} is not a readable PNG ({}); drawn as a flat colour", name,
                   path.string(), stbi_failure_reason() ? stbi_failure_reason() : "no pixels");
        if (data) stbi_image_free(data);
        return std::nullopt;
    }
    // Copies the pixels so stb's buffer can be freed at once; the cast widens the product before
    // it can overflow int.
    SpriteImage image{w, h, std::vector<unsigned char>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

unsigned SpriteTextures::Upload(const SpriteImage& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // No mipmaps are uploaded, so the default minifying filter would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

unsigned SpriteTextures::Get(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    auto image = LoadSpriteImage(name);
    unsigned texture = image ? Upload(*image) : 0;  // a failure is remembered, so it is reported once
    textures_[name] = texture;
    return texture;
}

unsigned SpriteTextures::White() {
    if (!white_) white_ = Upload({1, 1, {255, 255, 255, 255}});
    return white_;
}

unsigned SpriteTextures::Dot() {
    if (!dot_) {
        constexpr int n = 32;
        SpriteImage image{n, n, std::vector<unsigned char>(n * n * 4, 255)};
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to 0.6 of the radius, then a linear fall to 0 at the rim: d = 0.8
                // gives 0.5, stored as 127.
                float a = d >= 1 ? 0 : (d < 0.6f ? 1 : (1 - d) / 0.4f);
                image.rgba[(static_cast<size_t>(y) * n + x) * 4 + 3] = static_cast<unsigned char>(a * 255);
            }
        dot_ = Upload(image);
    }
    return dot_;
}

void SpriteTextures::Shutdown() {
    for (auto& [name, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
    // Forgets failed names too, so a later Get tries their files again.
    textures_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (dot_) glDeleteTextures(1, &dot_);
    white_ = dot_ = 0;
}

}  // namespace engine
