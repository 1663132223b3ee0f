/*
 * Gives one JSON document to the clip reader and then to the controller reader, and plays the
 * resulting controller on a rig of bare, named objects. The two readings are independent: a
 * document refused as a clip still goes on to the controller, while one that gives no controller
 * ends the run there. The checks state what must hold for whatever was accepted, so a refusal is
 * an ordinary result.
 */
#include "fuzz/Targets.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <cmath>
#include <string>
#include <string_view>

namespace fuzz {

namespace {

using engine::Json;

// Bare objects named as the template's children: the clips find the builder's bones (and miss the
// names it lacks) without the builder's game components, which would wake without their services.
void MirrorNames(const Json& node, engine::Transform& parent) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    for (auto& child : *children) {
        if (!child.is_object()) continue;
        auto name = child.find("name");
        // A missing or non-text name becomes an empty one instead of skipping the child, so its
        // own children keep their depth in the hierarchy.
        auto* go = engine::GameObject::Create(name != child.end() && name->is_string() ? name->get<std::string>() : "",
                                              &parent);
        MirrorNames(child, go->transform());
    }
}

}  // namespace

int Animation(const uint8_t* data, size_t size) {
    UseShippedResources();
    QuietLog();
    auto doc = engine::ParseJsonText<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    // Clears what earlier inputs left in the cache, so the result depends on this input alone.
    engine::ClearAnimationCache();

    std::string error;
    if (auto clip = engine::ParseAnimationClip(*doc, "Animations/Fuzz", error)) {
        Check(error.empty(), "a clip that reads has no error");
        Check(clip->length > 0 && std::isfinite(clip->length), "a clip's length is a positive number");
        for (auto& curve : clip->curves) {
            Check(!curve.keys.empty(), "a curve has keys");
            // Samples before the start, in the middle and past the end: for a clip of length 2, at
            // -1, 1 and 4.
            curve.Evaluate(-1);
            curve.Evaluate(clip->length * 0.5f);
            curve.Evaluate(clip->length * 2);
        }
    } else {
        Check(!error.empty(), "a clip that does not read says why");
    }

    auto controller = engine::ParseAnimatorController(*doc, "Animations/Fuzz");
    if (!controller) return 0;
    engine::World world;
    auto* rig = engine::GameObject::Create("Builder");
    // The rig stays inactive until its children and animator are in place, so the animator becomes
    // active on a complete hierarchy.
    rig->SetActive(false);
    if (const Json* builder = engine::Resources::LoadJson("Templates/Characters/Builder"))
        MirrorNames(*builder, rig->transform());
    auto* animator = rig->AddComponent<engine::Animator>();
    rig->SetActive(true);
    animator->SetController(controller);
    Check(controller->error.empty() || !animator->playing(), "a broken controller never plays");

    // Every parameter driven through the frames, by its own type and by the others'.
    for (int frame = 0; frame < 6; ++frame) {
        // Frames 0 to 5 give the floats 0 and 0.7 in turn, the integers 0 to 5, and true on odd
        // frames; triggers are set on frames 0 and 3.
        float value = frame % 2 ? 1.0f : 0.0f;
        for (auto& p : controller->parameters) {
            animator->SetFloat(p.name, value * 0.7f);
            animator->SetInteger(p.name, frame);
            animator->SetBool(p.name, frame % 2 == 1);
            if (frame % 3 == 0) animator->SetTrigger(p.name);
        }
        // Frame 3 takes one long step of 1.5 seconds among steps of 0.1, so a single update has to
        // cover much more time than its neighbours.
        world.Step(frame == 3 ? 1.5f : 0.1f);
        for (int layer = 0; layer < animator->layerCount(); ++layer) {
            Check(std::isfinite(animator->NormalizedTime(layer)), "a layer's time is a number");
            animator->CurrentStateName(layer);
        }
    }
    return 0;
}

}  // namespace fuzz
