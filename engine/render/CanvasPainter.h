#pragma once

#include "engine/core/Math.h"

#include <string>

struct ImGuiContext;
struct ImFont;

namespace engine {

class World;
class SpriteTextures;

// Draws the canvases with Dear ImGui draw lists: images as their sprites or as coloured (and partly
// filled) rects, texts glyph by glyph with their per-character alpha, inline sprites (round badges when
// the sprite is missing). World-space canvases are projected with the camera's matrix and drawn over the
// scene, farthest first, under the screen-space ones.
class CanvasPainter {
public:
    bool Init(const std::string& fontPath);
    // Without a view-projection the world-space canvases are left out.
    void Paint(World& world, int width, int height, SpriteTextures* sprites = nullptr,
               const Matrix4* viewProjection = nullptr);
    void Shutdown();

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
};

}  // namespace engine
