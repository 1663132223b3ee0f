/*
 * Signals from the level flow and a look at the open windows after each frame queue picture names
 * in due_, keyed by the world frame they are wanted on. AfterFrame takes names whose frame has
 * come, puts off pictures of play while a pop-up or a camera move is in the way, and passes the
 * rest to Take. Take renders the world offscreen, writes the PNG and adds its line to shots.txt. A
 * name recorded in taken_ is not queued again by Due.
 */
#include "app/ScreenshotSeries.h"

#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/unit/cameras/GameCamerasService.h"
#include "game/ui/windows/IUIFactory.h"
#include "game/ui/windows/Window.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/TextEngine.h"

namespace storeyline {

using namespace engine;

namespace {
// Frames after an event before its picture: fades and camera blends have settled.
constexpr long kSettle = 90;
// A level's middle: this long after it starts (at 50 frames a second, a minute of building).
constexpr long kMidBuild = 3000;
}  // namespace

// ready_ turns true only at the very end, so an early return here leaves AfterFrame doing nothing.
ScreenshotSeries::ScreenshotSeries(World& world, di::Container& container, std::filesystem::path folder, int width,
                                   int height)
    : world_(world), container_(container), folder_(std::move(folder)), width_(width), height_(height) {
    // The error is not looked at here: a folder that cannot be made shows when shots.txt fails to
    // open.
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!context_.Create(width, height)) {
        Log::Error("Screenshots: no offscreen GL context ({}); no pictures in \"{}\"", context_.error(), folder_.string());
        return;
    }
    context_.Bind();
    if (!renderer_.Init()) return;
    index_.open(folder_ / "shots.txt", std::ios::trunc);
    if (!index_) {
        Log::Error("Screenshots: \"{}\" cannot be written", (folder_ / "shots.txt").string());
        return;
    }
    // Has to match the size passed to Render, because OverflowingTexts compares screen rects with
    // width_ and height_.
    world_.Service<CanvasSystem>().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    if (auto* bus = container_.TryResolve<di::SignalBus>()) {
        // A level that starts on frame 1000 gets its start picture due on 1090 and its middle on
        // 4000.
        hooks_.Add(bus->Subscribe<game::LevelStarted>([this] {
            int n = Level();
            Due("level-" + std::to_string(n) + "-start", world_.frameCount() + kSettle);
            Due("level-" + std::to_string(n) + "-mid-build", world_.frameCount() + kMidBuild);
        }));
        hooks_.Add(bus->Subscribe<game::LevelCompleting>(
                [this] { Due("level-" + std::to_string(Level()) + "-finished", world_.frameCount() + 75); }));
        hooks_.Add(bus->Subscribe<game::LevelCompletedWindowOpened>(
                [this] { Due("level-" + std::to_string(Level()) + "-complete", world_.frameCount() + 25); }));
        hooks_.Add(bus->Subscribe<game::PrepareLevel>([this] {
            // A level that ends early leaves no middle to picture.
            for (auto it = due_.begin(); it != due_.end();)
                it = it->second.find("mid-build") != std::string::npos ? due_.erase(it) : std::next(it);
        }));
    }
    // An absolute frame number, unlike the others, which count from the current frame.
    Due("home", 20);
    ready_ = true;
}

// The body runs before members are destroyed, so context_ still exists while the renderer shuts
// down.
ScreenshotSeries::~ScreenshotSeries() { renderer_.Shutdown(); }

// Without a level provider the number is 0, and the pictures are named "level-0-...".
int ScreenshotSeries::Level() const {
    auto* levels = container_.TryResolve<game::ILevelProvider>();
    return levels ? levels->CurrentLevelNumber() : 0;
}

bool ScreenshotSeries::CameraAway() const {
    auto* cameras = world_.FindObjectOfType<game::GameCamerasService>();
    if (!cameras) return false;
    // Relies on the order of the enum: ParkingBuyZone and whatever follows it count as away from
    // the builder.
    if (cameras->CurrentCameraType() >= game::CameraType::ParkingBuyZone) return true;
    auto* brain = cameras->Brain();
    return brain && brain->IsBlending();
}

void ScreenshotSeries::Due(const std::string& name, long frame) {
    if (taken_.count(name)) return;
    due_[frame] = name;
}

void ScreenshotSeries::AfterFrame() {
    if (!ready_) return;
    bool anyWindow = false;
    if (auto* factory = container_.TryResolve<game::IUIFactory>()) {
        bool open = false;
        for (auto* w : factory->OpenedWindows()) {
            if (!w) continue;
            anyWindow = anyWindow || dynamic_cast<game::InputBlockingWindow*>(w) != nullptr;
            if (w->gameObject().name().find("FloorDesignWindow") != std::string::npos) open = true;
        }
        // Queued only on the change from closed to open, not on each frame the window stays up.
        if (open && !designOpen_) Due("floor-design-" + std::to_string(Level()), world_.frameCount() + kSettle);
        designOpen_ = open;
    }
    if (anyWindow) lastPopUpFrame_ = world_.frameCount();
    // The map is sorted by frame, so the first entry is the earliest one due.
    while (!due_.empty() && due_.begin()->first <= world_.frameCount()) {
        std::string name = due_.begin()->second;
        due_.erase(due_.begin());
        // A picture of play waits for a pop-up that covers the play to close.
        if (world_.frameCount() - lastPopUpFrame_ < kSettle && name.find("-mid-build") != std::string::npos) {
            // With a pop-up last open on frame 4000, a picture due then moves to 4025, 4050, 4075
            // and 4100, where 100 frames have passed and it is taken.
            due_[world_.frameCount() + 25] = name;
            break;
        }
        // And for a tutorial's camera show to bring the camera back to the builder.
        const bool play = name.find("-start") != std::string::npos || name.find("-mid-build") != std::string::npos;
        if (play && CameraAway()) {
            due_[world_.frameCount() + 25] = name;
            break;
        }
        Take(name);
    }
}

int ScreenshotSeries::OverflowingTexts() {
    TextEngine* text = renderer_.text();
    if (!text) return 0;
    int overflowing = 0;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    for (auto* t : world_.FindObjectsOfType<Text>()) {
        if (!t->enabled() || !t->gameObject().activeInHierarchy() || t->characters().empty()) continue;
        if (t->drawColor().a <= 0.01f) continue;
        auto* rt = t->rectTransform();
        auto* canvas = rt ? rt->canvas() : nullptr;
        if (!canvas || canvas->isWorldSpace()) continue;
        Rect r = rt->screenRect();
        float scale = rt->screenMatrix().scale.y;
        if (r.width <= 0 || r.height <= 0 || scale <= 0) continue;
        // The screen rect is divided by the scale to get the text's own units: 270 pixels at scale
        // 0.5 are 540 units.
        const TextLayout& layout = text->layouter.Layout(t->characters(), LayoutParamsOf(*t, r.width / scale, r.height / scale, 1));
        // Half a pixel of slack absorbs rounding: on a 540 wide picture a right edge at 540.4
        // passes, one at 541 does not.
        bool onScreen = r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
        if (!layout.fits || !onScreen) {
            ++overflowing;
            Log::Warning("Screenshots: \"{}\" ({}) overflows its {:.0f} x {:.0f} rect", t->plainText(),
                         t->gameObject().name(), r.width, r.height);
        }
    }
    return overflowing;
}

void ScreenshotSeries::Take(const std::string& name) {
    // Marked before the write, so a picture that fails is not queued again.
    taken_[name] = true;
    context_.Bind();
    renderer_.Render(world_, width_, height_);
    std::string file = name + ".png";
    if (!WritePng((folder_ / file).string(), width_, height_, renderer_.ReadPixels(width_, height_))) {
        Log::Error("Screenshots: \"{}\" cannot be written", (folder_ / file).string());
        return;
    }
    // Where the builder stands on the picture: the middle of its silhouette's meshes.
    std::string at = "-";
    Camera* camera = Camera::main();
    if (auto* sil = world_.FindObjectOfType<Silhouette>(); sil && camera && sil->gameObject().activeInHierarchy()) {
        GameObject& body = sil->target ? *sil->target.Get() : sil->gameObject();
        Vector3 p = camera->WorldToScreenPoint(body.transform().position() + Vector3{0, 0.9f, 0}, static_cast<float>(width_),
                                               static_cast<float>(height_));
        // A positive z keeps out points behind the camera. The y is flipped to a top-left origin:
        // at height 960, 0.4 becomes 959 and 959.5 becomes 0.
        if (p.z > 0 && p.x >= 0 && p.x < width_ && p.y >= 0 && p.y < height_)
            at = std::to_string(static_cast<int>(p.x)) + " " + std::to_string(height_ - 1 - static_cast<int>(p.y));
    }
    index_ << file << " builder " << at << " overflowing " << OverflowingTexts() << "\n";
    // Flushed per picture, so the lines so far are readable while the run goes on.
    index_.flush();
    Log::Info("Screenshots: {} written", file);
}

}  // namespace storeyline
