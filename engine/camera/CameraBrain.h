#pragma once

#include "engine/camera/RigCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace engine {

enum class CameraBlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear };
constexpr std::pair<std::string_view, CameraBlendStyle> kCameraBlendStyleNames[] = {
    {"Cut", CameraBlendStyle::Cut},       {"EaseInOut", CameraBlendStyle::EaseInOut},
    {"EaseIn", CameraBlendStyle::EaseIn}, {"EaseOut", CameraBlendStyle::EaseOut},
    {"HardIn", CameraBlendStyle::HardIn}, {"HardOut", CameraBlendStyle::HardOut},
    {"Linear", CameraBlendStyle::Linear}};
constexpr std::span<const std::pair<std::string_view, CameraBlendStyle>> EnumEntries(CameraBlendStyle) {
    return kCameraBlendStyleNames;
}

struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2;
    bool IsCut() const { return style == CameraBlendStyle::Cut || time <= 0; }
    // The weight of the incoming camera at t (0..1 of the blend time).
    float Evaluate(float t) const;
    template <class R>
    static void Reflect(R& r) {
        r.Field("style", &CameraBlendDefinition::style);
        r.Field("time", &CameraBlendDefinition::time);
    }
};

// A blend for one pair of cameras, named by their objects; "Any" matches every camera.
struct CameraCustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
    template <class R>
    static void Reflect(R& r) {
        r.Field("from", &CameraCustomBlend::from);
        r.Field("to", &CameraCustomBlend::to);
        r.Field("blend", &CameraCustomBlend::blend);
    }
};

// Sits on the render camera's object. Late in each frame it updates the rig cameras, follows the live one
// and blends when the live camera changes, then moves its own object (and the Camera's field of view) to
// the result, so anything that reads the main camera's transform after LateUpdate sees the blended pose.
//
// The camera never ends inside a wall, a floor or a roof: when something stands on the line from the live
// camera's target to the pose, the camera is pulled in along that line to just in front of it at once,
// and eased back out once the line is clear. What lies within minimumDistanceFromTarget of the target
// (the walls of the floor the builder stands on) is left to the builder's silhouette.
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    std::vector<CameraCustomBlend> customBlends;
    bool ignoreTimeScale = false;
    bool avoidObstacles = true;
    float minimumDistanceFromTarget = 3;
    float obstacleMargin = 0.4f;  // kept between the camera and the surface it was pulled in front of
    float releaseTime = 0.6f;     // seconds to ease most of the way back out

    // How far the camera is pulled in from its pose now (0 when nothing is in the way).
    float obstaclePull() const { return pull_; }

    bool IsBlending() const { return blending_; }
    RigCamera* ActiveCamera() const { return live_.Get(); }
    const CameraState& state() const { return output_; }
    // Weight of the incoming camera while blending, 1 otherwise.
    float blendWeight() const { return blending_ ? weight_ : 1; }
    const CameraBlendDefinition& BlendFor(const RigCamera* from, const RigCamera* to) const;

    // Raised when a new camera goes live: (incoming, outgoing or null).
    Event<RigCamera*, RigCamera*> cameraActivated;

    // Runs one update of the rig with dt seconds; LateUpdate calls it with the frame's delta.
    void ManualUpdate(float dt);
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("defaultBlend", &CameraBrain::defaultBlend);
        r.Field("customBlends", &CameraBrain::customBlends);
        r.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
        r.Field("avoidObstacles", &CameraBrain::avoidObstacles);
        r.Field("minimumDistanceFromTarget", &CameraBrain::minimumDistanceFromTarget);
        r.Field("obstacleMargin", &CameraBrain::obstacleMargin);
        r.Field("releaseTime", &CameraBrain::releaseTime);
    }

private:
    void Apply();
    void AvoidObstacles(const RigCamera& live, float dt);

    Ref<RigCamera> live_;
    Ref<RigCamera> blendFrom_;  // still followed while it stays active
    CameraState fromState_;
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float elapsed_ = 0;
    float weight_ = 1;
    CameraBlendDefinition blend_;
    float pull_ = 0;
};

}  // namespace engine
