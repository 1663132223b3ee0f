#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace storeyline {

class FrameStats;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Storeyline";
    long frames = -1;  // -1: until the player quits
    float dt = 0;      // 0: real time between frames
    FrameStats* stats = nullptr;  // told of every frame; its periodic line is logged
};

// Whether a window can be opened here.
bool DisplayAvailable();

// Opens the portrait window and runs the world until the player quits (a quit raises pause(true) first,
// then the world quits) or the frames are done. 0 on success, 1 when no window could be opened.
int RunWindowed(engine::World& world, const WindowOptions& options);

// Steps the world frames times by dt with no window at all, renders the last frame offscreen and writes
// it as a PNG; done, when given, ends the frames early. false (with one error line) when no GL context
// can be made or the file cannot be written. stats, when given, counts each stepped frame.
bool RenderScreenshot(engine::World& world, const std::string& path, int frames, float dt, int width = 540,
                      int height = 960, const std::function<bool()>& done = {}, FrameStats* stats = nullptr);

}  // namespace storeyline
