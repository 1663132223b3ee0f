#pragma once

#include "engine/core/Event.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace engine {
class World;
namespace di {
class Container;
}
}  // namespace engine

namespace storeyline {

// Pictures of a run at the moments a player sees most: the home screen, each level as it starts, in the
// middle of its building, when its floor design window first opens, when it is finished and when its
// completed window is up. Written as PNGs into one folder with "shots.txt": per picture its file, the
// builder's place on it (pixels, top-left origin, or "-" when off screen) and how many texts overflowed
// their rects, so a test can check every picture without knowing the game.
class ScreenshotSeries {
public:
    ScreenshotSeries(engine::World& world, engine::di::Container& container, std::filesystem::path folder,
                     int width = 540, int height = 960);
    ~ScreenshotSeries();
    bool ready() const { return ready_; }
    // After each frame: takes the pictures that are due.
    void AfterFrame();

private:
    void Take(const std::string& name);
    void Due(const std::string& name, long frame);
    // Whether a tutorial's camera show has the camera away from the builder, or a blend is under way.
    bool CameraAway() const;
    int OverflowingTexts();
    int Level() const;

    engine::World& world_;
    engine::di::Container& container_;
    std::filesystem::path folder_;
    int width_, height_;
    engine::OffscreenContext context_;
    engine::Renderer renderer_;
    bool ready_ = false;
    std::ofstream index_;
    engine::Connections hooks_;
    std::map<long, std::string> due_;  // frame -> picture
    std::map<std::string, bool> taken_;
    bool designOpen_ = false;
    // The last frame a pop-up was open; one fading out still covers the play for a while.
    long lastPopUpFrame_ = -1000;
};

}  // namespace storeyline
