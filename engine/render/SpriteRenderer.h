#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <string>

namespace engine {

// A flat picture in the world: the sprite "Sprites/<sprite>" (a PNG) tinted by the colour, centred on
// the transform in its X/Y plane, or turned to the camera when it is a billboard. Without the sprite it
// is a plain coloured quad.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    Vector2 size{1, 1};  // world units, before the transform's scale
    bool billboard = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("sprite", &SpriteRenderer::sprite);
        r.Field("color", &SpriteRenderer::color);
        r.Field("size", &SpriteRenderer::size);
        r.Field("billboard", &SpriteRenderer::billboard);
    }
};

}  // namespace engine
