#pragma once

#include "engine/render/MeshRenderer.h"

#include <vector>

namespace engine {

// The surface patterns as tileable pictures, one layer per Surface, drawn once on the CPU so a frame
// pays one texture lookup per pixel instead of evaluating noise: per texel rgb is the factor the
// material's colour is multiplied by (stored divided by kSurfaceGain), alpha how far the texel turns to
// the mortar's light grey (brick joints).
constexpr int kSurfaceTextureSize = 128;
constexpr float kSurfaceGain = 1.6f;
// World metres one tile of a layer covers, at tiling 1.
float SurfaceTileSize(Surface s);
// RGBA, kSurfaceTextureSize squared, top row first.
std::vector<unsigned char> DrawSurface(Surface s);

}  // namespace engine
