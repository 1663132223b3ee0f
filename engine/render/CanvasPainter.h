#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

struct ImGuiContext;

namespace engine {

class World;
class SpriteTextures;
struct TextEngine;

// Draws the canvases with Dear ImGui draw lists: images as their sprites or as coloured (and partly
// filled) rects, texts shaped and laid out by the text engine and drawn glyph by glyph from its atlas
// with their per-character alpha, inline sprites (round badges when
// the sprite is missing). World-space canvases become triangles in world space, which the renderer draws
// with the scene's depth (a floor's sign hides behind the slab above it); the screen-space ones go on top.
struct CanvasVertex {
    float position[3];
    float uv[2];
    float color[4];
};
// Triangles sharing one GL texture, in drawing order.
struct CanvasBatch {
    unsigned texture = 0;
    std::vector<CanvasVertex> vertices;
};

class CanvasPainter {
public:
    CanvasPainter();
    ~CanvasPainter();
    // fontPath: the game's own font, tried before the system's fonts.
    bool Init(const std::string& fontPath);
    // The world-space canvases the camera sees, farthest first, as world-space triangles; their glyphs are
    // in the atlas texture once this returns. Call before Paint in the same frame.
    void PaintWorld(World& world, int width, int height, SpriteTextures* sprites, const Matrix4& viewProjection,
                    std::vector<CanvasBatch>& out);
    // The screen-space canvases, over whatever is drawn.
    void Paint(World& world, int width, int height, SpriteTextures* sprites = nullptr);
    void Shutdown();

    TextEngine* text() const { return text_.get(); }

private:
    void UploadAtlas();
    void BeginFrame(World& world, int width, int height);

    ImGuiContext* context_ = nullptr;
    std::unique_ptr<TextEngine> text_;
    unsigned atlasTexture_ = 0;
    bool frameBegun_ = false;
};

}  // namespace engine
