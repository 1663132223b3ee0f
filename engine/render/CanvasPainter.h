#pragma once

#include <string>

struct ImGuiContext;
struct ImFont;

namespace engine {

class World;

// Draws the screen-space canvases with Dear ImGui draw lists: images as coloured (and partly filled)
// rects, texts glyph by glyph with their per-character alpha, inline sprites as round badges.
class CanvasPainter {
public:
    bool Init(const std::string& fontPath);
    void Paint(World& world, int width, int height);
    void Shutdown();

private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
};

}  // namespace engine
