#include "app/WindowHost.h"

#include "app/FrameStats.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <thread>

namespace storeyline {

using namespace engine;

bool DisplayAvailable() { return engine::DisplayAvailable(); }

namespace {

void WireCanvas(PlatformWindow& window, World& world) {
    auto& canvas = world.Service<CanvasSystem>();
    window.takePointer = [&canvas](const PointerEvent& e) {
        switch (e.type) {
            case PointerEvent::Type::Down: return canvas.PointerDown(e.id, e.position);
            case PointerEvent::Type::Move: return canvas.PointerMove(e.id, e.position);
            case PointerEvent::Type::Up: return canvas.PointerUp(e.id, e.position);
            case PointerEvent::Type::Cancel: canvas.CancelPointers(); return true;
        }
        return false;
    };
    window.onText = [&canvas](std::string_view text) { canvas.TextInput(text); };
    window.onBackspace = [&canvas] { canvas.Backspace(); };
    window.onSubmit = [&canvas] { canvas.Submit(); };
    window.onFocusLost = [&canvas] { canvas.CancelPointers(); };
    window.onResize = [&canvas](int w, int h) { canvas.SetScreenSize({static_cast<float>(w), static_cast<float>(h)}); };
}

}  // namespace

int RunWindowed(World& world, const WindowOptions& options) {
    // A software GL allocates its frame's working memory afresh each frame (bins, vertices, the canvas's
    // buffers) and frees it at the end; with the allocator's defaults the freed top of the heap went back to
    // the system every frame and came back as page faults, a few milliseconds of each frame. Freed memory
    // now stays with the process for the next frame.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    PlatformWindow window;
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.title = options.title;
    if (!window.Open(config)) return 1;
    WireCanvas(window, world);
    Renderer renderer;
    if (!renderer.Init()) return 1;
    Log::Info("Window: {} x {} opened", config.width, config.height);
    // At info level the shadow map's share of the drawing is measured (each frame then waits for the GL).
    renderer.MeasureShadowShare(Log::Enabled(LogLevel::Info));

    auto last = std::chrono::steady_clock::now();
    FramePacer pacer;
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        const auto began = std::chrono::steady_clock::now();
        if (!window.PumpEvents(world)) break;
        auto now = began;
        float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(options.dt > 0 ? options.dt : std::clamp(elapsed, 1e-4f, 0.25f));
        if (world.quitRequested()) break;
        renderer.Render(world, window.drawableWidth(), window.drawableHeight());
        window.Swap();
        if (options.stats) {
            const auto done = std::chrono::steady_clock::now();
            options.stats->Frame(began, done);
            if (auto line = options.stats->Periodic(done); !line.empty()) Log::Info("{}", line);
        }
        // Without vertical sync the loop would spin as fast as it can: keep to the target frame rate.
        if (world.targetFrameRate > 0)
            std::this_thread::sleep_until(pacer.Deadline(std::chrono::steady_clock::now(), world.targetFrameRate));
    }
    if (Log::Enabled(LogLevel::Info)) Log::Info("Renderer: {}", renderer.ShadowShareSummary());
    renderer.Shutdown();
    window.Close();
    return 0;
}

bool RenderScreenshot(World& world, const std::string& path, int frames, float dt, int width, int height,
                      const std::function<bool()>& done, FrameStats* stats) {
    OffscreenContext context;
    if (!context.Create(width, height)) {
        Log::Error("Screenshot: no offscreen GL context ({}); \"{}\" not written", context.error(), path);
        return false;
    }
    context.Bind();
    Renderer renderer;
    if (!renderer.Init()) return false;
    world.Service<CanvasSystem>().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    for (int i = 0; i < std::max(frames, 1) && !world.quitRequested() && !(done && done()); ++i) {
        const auto began = std::chrono::steady_clock::now();
        world.Step(dt > 0 ? dt : 1.0f / 60);
        if (stats) stats->Frame(began, std::chrono::steady_clock::now());
    }
    renderer.Render(world, width, height);
    if (!WritePng(path, width, height, renderer.ReadPixels(width, height))) {
        Log::Error("Screenshot: \"{}\" cannot be written", path);
        return false;
    }
    Log::Info("Screenshot: {} frames, {} x {} written to {}", frames, width, height, path);
    renderer.Shutdown();
    return true;
}

}  // namespace storeyline
