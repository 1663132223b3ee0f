#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "game/abilities/tools/ToolSites.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

enum class GardenBushStateEnum { Stack = 0, Old = 1, New = 2 };

inline constexpr std::array<std::pair<std::string_view, GardenBushStateEnum>, 3> kGardenBushStateNames{{
    {"Stack", GardenBushStateEnum::Stack},
    {"Old", GardenBushStateEnum::Old},
    {"New", GardenBushStateEnum::New},
}};
constexpr std::span<const std::pair<std::string_view, GardenBushStateEnum>> EnumEntries(GardenBushStateEnum) {
    return kGardenBushStateNames;
}

// A garden bush that grows old and is cut back to new by a mower. Planting from boxes and the bush's
// save come with the garden itself; until then a bush starts old.
class GardenBush : public engine::Component, public IGardenBush {
public:
    GardenBushStateEnum currentState = GardenBushStateEnum::Stack;
    float cutProgressLimit = 1;
    // Seconds a new bush stays new; 0 keeps it new.
    float expirationTime = 0;
    engine::Ref<engine::GameObject> oldBush;
    engine::Ref<engine::GameObject> newBush;

    engine::Event<GardenBush&> OnBushOld;
    engine::Event<GardenBush&> OnBushNew;
    engine::Event<> OnCut;

    void SetBushState(GardenBushStateEnum state);
    // True when this amount finishes the cut.
    bool TakeCutProgress(float amount) override;
    bool IsOld() const override { return currentState == GardenBushStateEnum::Old; }

    void Start() override;
    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("currentState", &GardenBush::currentState)
            .Field("cutProgressLimit", &GardenBush::cutProgressLimit)
            .Field("expirationTime", &GardenBush::expirationTime)
            .Field("oldBush", &GardenBush::oldBush)
            .Field("newBush", &GardenBush::newBush);
    }

private:
    float cutProgress_ = 0;
    float newFor_ = 0;
};

}  // namespace game
