#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class World;
struct TextEngine;

// Draws a world with the current GL context: the primitive meshes, each list merged into one draw of
// world-space triangles (round ones at the detail their size asks for, closed ones by their outsides) and
// lit by the one directional light, outlines, lines, then the blended sprites, particles and trails, then the
// world-space canvases and the screen-space canvases on top.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL 3.3 core (or GLES 3.0) context; false, with one error line, when it fails.
    bool Init(const std::string& fontPath = {});
    void Render(World& world, int width, int height);
    void Shutdown();
    bool initialized() const { return initialized_; }

    // Times the sun's shadow map against the whole frame on the GL (timer queries, desktop GL only; each
    // frame waits for its own result, so measure apart from frame-rate runs). The summary gives the
    // average milliseconds and the shadow map's share.
    void MeasureShadowShare(bool on) { measureShadows_ = on; }
    std::string ShadowShareSummary() const;

    // Reads back the frame just drawn, top row first, RGBA.
    std::vector<unsigned char> ReadPixels(int width, int height) const;

    // Lets the world's world-space canvases take pointer hits through the main camera, for a screen of
    // this size in pixels. Render does it every frame; a run that never renders may call it itself.
    static void ConnectCanvasCamera(World& world, int width, int height);

    // The text engine the canvases are drawn with (null before Init), to lay texts out as they are drawn.
    TextEngine* text() const;

    // The game's own font: the first file in resources/Fonts, or empty.
    static std::string FindFont();

private:
    struct GL;
    std::unique_ptr<GL> gl_;
    bool initialized_ = false;
    bool measureShadows_ = false;
    double shadowNs_ = 0, frameNs_ = 0;
    long measuredFrames_ = 0, warmUp_ = 0;
};

// Writes RGBA pixels (top row first) as a PNG; false on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace engine
