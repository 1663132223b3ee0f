/*
 * Computes a surface's tile from hashed integer coordinates, so the same surface gives the same
 * picture on each call. DrawSurface walks the texels from the top row down, hands each centre to
 * Shade as u, v with v up, and packs the returned factor and mortar into RGBA. Shade takes
 * per-cell tone and grit from Hash and soft variation from Noise. A scale passed to Noise must be
 * a whole multiple of its period, or opposite edges of the tile stop meeting.
 */
#include "engine/render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr int N = kSurfaceTextureSize;

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps by definition, so large products are fine here; the low 16 bits
    // become a value from 0 to 1 inclusive.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // The second modulo brings negative cells into range: with period 4, cell -1 becomes 3 and
    // cell 4 becomes 0.
    auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

struct Texel {
    float factor = 1;  // times the material's colour
    float mortar = 0;
};

// u, v in [0, 1) across the tile (v up).
Texel Shade(Surface s, float u, float v, int px, int py) {
    switch (s) {
        case Surface::Brick: {
            // Eight courses of four bricks per tile, every other course shifted by half a brick.
            float bv = v * 8, bu = u * 4 + (static_cast<int>(bv) % 2) * 0.5f;
            float fu = bu - std::floor(bu), fv = bv - std::floor(bv);
            if (fu < 0.05f || fv < 0.09f) return {1, 0.8f};
            // Shifted courses run from 0.5 to 4.5, so the half brick at the right edge is cell 4,
            // wrapped to 0 to share its tone with the half at the left edge.
            int cell = static_cast<int>(std::floor(bu)) % 4;
            float tone = 0.82f + 0.3f * Hash(cell, static_cast<int>(bv), 1);
            return {tone * (0.94f + 0.08f * Hash(px, py, 2)), 0};
        }
        case Surface::Concrete: {
            float f = 0.9f + 0.12f * Noise(u * 6, v * 6, 6, 3) + 0.06f * (Hash(px, py, 4) - 0.5f);
            // At 128 texels the first centre is 0.0039 and the second 0.0117, so the joint is one
            // texel wide.
            if (std::min(u, v) < 0.008f) f *= 0.85f;  // a joint every tile
            return {f, 0};
        }
        case Surface::Grass: {
            float f = 0.82f + 0.2f * Noise(u * 4, v * 4, 4, 5) + 0.12f * Noise(u * 16, v * 16, 16, 6) +
                      0.1f * (Hash(px, py, 7) - 0.5f);
            return {f, 0};
        }
        case Surface::Paving: {
            // Two by two slabs.
            float su = u * 2, sv = v * 2;
            float fu = su - std::floor(su), fv = sv - std::floor(sv);
            float f = 0.92f + 0.1f * Hash(static_cast<int>(su), static_cast<int>(sv), 8) + 0.05f * (Noise(u * 18, v * 18, 18, 9) - 0.5f);
            // Darkens both sides of a slab, so a joint is split between neighbours, across the
            // tile's edge too.
            if (std::min(fu, fv) < 0.025f || std::max(fu, fv) > 0.975f) f *= 0.72f;
            return {f, 0};
        }
        case Surface::Wood: {
            // Eight planks across the tile, with grain along them.
            float pv = v * 8;
            int plank = static_cast<int>(pv);
            // Five whole waves fit across the tile, so the grain meets itself at the left and
            // right edges.
            float grain = 0.88f + 0.1f * std::sin(u * 6.2831853f * 5 + Noise(u * 4, v * 64, 4, 10) * 5);
            float f = grain * (0.9f + 0.15f * Hash(plank, 0, 11));
            if (pv - std::floor(pv) < 0.06f) f *= 0.7f;
            return {f, 0};
        }
        case Surface::Glass: return {1 + 0.04f * std::sin((u + v) * 6.2831853f * 2), 0};
        case Surface::Water: {
            // w reaches 1.5 at most; the clamp below keeps the factor between 0.85 and 1.25.
            float w = Noise(u * 4, v * 4, 4, 12) + 0.5f * Noise(u * 10, v * 10, 10, 13);
            return {0.85f + 0.4f * std::clamp(w * 0.75f, 0.0f, 1.0f), 0};
        }
        case Surface::Plain: break;
    }
    return {1, 0};
}

}  // namespace

float SurfaceTileSize(Surface s) {
    switch (s) {
        case Surface::Brick: return 1;
        case Surface::Concrete: return 2;
        case Surface::Grass: return 4;
        case Surface::Paving: return 2;
        case Surface::Wood: return 1.6f;
        case Surface::Glass: return 2;
        case Surface::Water: return 3;
        case Surface::Plain: break;
    }
    return 1;
}

std::vector<unsigned char> DrawSurface(Surface s) {
    std::vector<unsigned char> rgba(static_cast<size_t>(N) * N * 4);
    for (int py = 0; py < N; ++py)
        for (int px = 0; px < N; ++px) {
            float u = (static_cast<float>(px) + 0.5f) / N, v = 1 - (static_cast<float>(py) + 0.5f) / N;
            Texel t = Shade(s, u, v, px, N - 1 - py);
            auto byte = [](float x) { return static_cast<unsigned char>(std::clamp(x, 0.0f, 1.0f) * 255 + 0.5f); };
            // Dividing by the gain leaves room for factors above 1: a factor of 1 is stored as
            // 159, and 1.6 is the brightest that fits.
            unsigned char f = byte(t.factor / kSurfaceGain);
            size_t i = (static_cast<size_t>(py) * N + px) * 4;
            rgba[i] = rgba[i + 1] = rgba[i + 2] = f;
            rgba[i + 3] = byte(t.mortar);
        }
    return rgba;
}

}  // namespace engine
