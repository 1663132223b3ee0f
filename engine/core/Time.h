#pragma once

namespace engine {

// The current world's clock, read by gameplay code. The world advances it once per frame.
struct Time {
    static float deltaTime();          // scaled seconds of this frame (of this step inside fixed steps)
    static float unscaledDeltaTime();  // real seconds of this frame
    static float fixedDeltaTime();     // 0.02 unless changed
    static float time();               // scaled seconds since start
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    static bool inFixedStep();
};

}  // namespace engine
