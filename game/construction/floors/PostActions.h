#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/construction/floors/BuildingLevelPostAction.h"

#include <vector>

namespace engine {
class Text;
}

namespace game {

class BaseAnimations;
class BuildingAnimations;
class BuildingLevel;

class EnableGameObjectsPostAction : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("gameObjects", &EnableGameObjectsPostAction::gameObjects);
    }
    void Execute() override;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
};

class DisableGameObjectsPostAction : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("gameObjects", &DisableGameObjectsPostAction::gameObjects);
    }
    void Execute() override;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
};

// Calls its editor event a while later, in scaled time.
class DelayedAction : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnPostAction", &DelayedAction::OnPostAction).Field("delay", &DelayedAction::delay);
    }
    void Execute() override;
    void OnDestroy() override { call_.Kill(); }

    engine::EditorEvent OnPostAction;
    float delay = 1.1f;

private:
    engine::Tween call_;
};

// Swaps the full floor for its lighter stand-in, in real time so a paused game still swaps it.
class FakeLevelEnablingAction : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buildingLevel", &FakeLevelEnablingAction::buildingLevel)
            .Field("delay", &FakeLevelEnablingAction::delay);
    }
    void Execute() override;
    void OnDestroy() override { call_.Kill(); }

    engine::Ref<BuildingLevel> buildingLevel;
    float delay = 0;

private:
    engine::Tween call_;
};

// A flight of stairs that appears by itself once the floor is done, dropping into place.
class AutoStairsSection : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AutoStairsSection::BuildingAnimations_);
    }
    void Execute() override;

private:
    BuildingAnimations* BuildingAnimations_ = nullptr;
};

// The floor's number on a sign that pops up once it is finished.
class LevelNumberTable : public BuildingLevelPostAction {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&LevelNumberTable::Animations_)
            .Field("buildingLevel", &LevelNumberTable::buildingLevel)
            .Field("text", &LevelNumberTable::text)
            .Field("duration", &LevelNumberTable::duration)
            .Field("scaleCoefficient", &LevelNumberTable::scaleCoefficient)
            .Field("ease", &LevelNumberTable::ease);
    }
    void Execute() override;

    engine::Ref<BuildingLevel> buildingLevel;
    engine::Ref<engine::Text> text;
    float duration = 0.5f;
    float scaleCoefficient = 0.5f;
    engine::Ease ease = engine::Ease::OutBounce;

private:
    BaseAnimations* Animations_ = nullptr;
};

}  // namespace game
