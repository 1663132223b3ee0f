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
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    std::vector<CameraCustomBlend> customBlends;
    bool ignoreTimeScale = false;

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
    }

private:
    void Apply();

    Ref<RigCamera> live_;
    Ref<RigCamera> blendFrom_;  // still followed while it stays active
    CameraState fromState_;
    CameraState output_;
    bool hasOutput_ = false;
    bool blending_ = false;
    float elapsed_ = 0;
    float weight_ = 1;
    CameraBlendDefinition blend_;
};

}  // namespace engine
