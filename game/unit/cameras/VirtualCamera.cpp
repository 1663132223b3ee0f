/*
 * Controls one rig camera: its active state, its target and its shake. SetShake either zeroes the
 * noise gains or starts the Shake coroutine, which tweens both gains up and back down on the
 * RigNoise beside the rig. isShaking_ stays true from the rise until the extra Duration has
 * passed.
 */
#include "game/unit/cameras/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<VirtualCamera> STOREYLINE_UNIQUE_NAME(registration)("VirtualCamera");

engine::RigNoise* VirtualCamera::Noise() const {
    auto* rig = cm.Get();
    return rig ? rig->gameObject().GetComponent<engine::RigNoise>() : nullptr;
}

void VirtualCamera::SetActive(bool active) {
    if (gameObject().activeSelf() != active) gameObject().SetActive(active);
}

void VirtualCamera::LookAt(engine::GameObject* target) {
    if (auto* rig = cm.Get()) {
        rig->SetLookAt(target);
        rig->SetFollow(target);
    }
}

void VirtualCamera::ResetLook() { LookAt(nullptr); }

void VirtualCamera::KillGainTweens() {
    if (auto* noise = Noise()) engine::Tweens::Kill(engine::TweenTarget(*noise));
}

void VirtualCamera::SetShake(const CameraShake* shake) {
    auto* noise = Noise();
    if (!noise) {
        isShaking_ = false;
        return;
    }
    if (!shake || !shake->Noise) {
        isShaking_ = false;
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
        return;
    }
    // Two routines must not overlap, or the end of the older one would clear isShaking_ during the
    // newer shake.
    noiseRoutine_.Stop();
    noiseRoutine_ = StartCoroutine(Shake(*shake));
}

// Takes the preset by value because a coroutine keeps its parameters across waits; the copy also
// shares ownership of the noise asset that target refers to.
engine::Routine VirtualCamera::Shake(CameraShake shake) {
    auto* noise = Noise();
    if (!noise) co_return;
    const CameraNoise& target = *shake.Noise;
    const float half = shake.TransitionTime * 0.5f;
    // Both gain tweens carry this one target, so a single Kill ends the pair.
    engine::TweenTarget tweenTarget(*noise);
    engine::Ref<engine::RigNoise> ref(noise);
    auto amplitude = [ref] { return ref ? ref->amplitudeGain : 0.0f; };
    auto setAmplitude = [ref](float v) {
        if (ref) ref->amplitudeGain = v;
    };
    auto frequency = [ref] { return ref ? ref->frequencyGain : 0.0f; };
    auto setFrequency = [ref](float v) {
        if (ref) ref->frequencyGain = v;
    };

    noise->SetProfile(target.ShakeNoise);
    isShaking_ = true;
    engine::Tweens::To(amplitude, setAmplitude, target.AmplitudeGain, half, tweenTarget);
    engine::Tweens::To(frequency, setFrequency, target.FrequencyGain, half, tweenTarget);
    co_await engine::WaitForSeconds{half};
    // Routines run before tweens in a frame: the rise may still lack its last step, and two tweens on
    // one gain would fight, so finish it first.
    engine::Tweens::Kill(tweenTarget, true);
    engine::Tweens::To(amplitude, setAmplitude, 0.0f, half, tweenTarget);
    engine::Tweens::To(frequency, setFrequency, 0.0f, half, tweenTarget);
    co_await engine::WaitForSeconds{half};
    co_await engine::WaitForSeconds{shake.Duration};
    isShaking_ = false;
}

void VirtualCamera::OnDisable() {
    noiseRoutine_.Stop();
    if (!isShaking_) return;
    // The tweens run apart from the routine, so stopping it does not stop them. They have to go
    // before the gains are zeroed, or their next step would raise the gains again.
    KillGainTweens();
    if (auto* noise = Noise()) {
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
    }
    isShaking_ = false;
}

}  // namespace game
