#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

struct ImGuiContext;

namespace engine {

class World;
class SpriteTextures;
struct TextEngine;

// Draws the canvases with Dear ImGui draw lists: images as their sprites or as coloured (and partly
// filled) rects, texts shaped and laid out by the text engine and drawn glyph by glyph from its atlas
// with their per-character alpha, inline sprites (round badges when
// the sprite is missing). World-space canvases are projected with the camera's matrix and drawn over the
// scene, farthest first, under the screen-space ones.
class CanvasPainter {
public:
    CanvasPainter();
    ~CanvasPainter();
    // fontPath: the game's own font, tried before the system's fonts.
    bool Init(const std::string& fontPath);
    // Without a view-projection the world-space canvases are left out.
    void Paint(World& world, int width, int height, SpriteTextures* sprites = nullptr,
               const Matrix4* viewProjection = nullptr);
    void Shutdown();

    TextEngine* text() const { return text_.get(); }

private:
    void UploadAtlas();

    ImGuiContext* context_ = nullptr;
    std::unique_ptr<TextEngine> text_;
    unsigned atlasTexture_ = 0;
};

}  // namespace engine
