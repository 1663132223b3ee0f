#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace game {

// One brick of a generated wall or floor: its template, its colours and its size.
struct BrickParameters {
    engine::TemplateRef BrickPrefab;
    engine::Color Material = engine::Color::White();
    engine::Color GhostMaterial = engine::Color::White();
    float Width = 1;
    float Length = 1;
    float Height = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("BrickPrefab", &BrickParameters::BrickPrefab)
            .Field("Material", &BrickParameters::Material)
            .Field("GhostMaterial", &BrickParameters::GhostMaterial)
            .Field("Width", &BrickParameters::Width)
            .Field("Length", &BrickParameters::Length)
            .Field("Height", &BrickParameters::Height);
    }
};

}  // namespace game
