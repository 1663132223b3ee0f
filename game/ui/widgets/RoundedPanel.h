#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine {
class Image;
}

namespace game {

// Draws its object's image as a rectangle with rounded corners of a fixed radius, whatever the size:
// a cross of two bands and four quarter discs, laid under the object's own children. The image keeps
// taking presses; its colour becomes the panel's.
class RoundedPanel : public engine::Component {
public:
    float radius = 24;  // canvas units

    void Awake() override;
    void LateUpdate() override;
    // The colour of every piece (and what the object's image keeps as its colour).
    void SetColor(const engine::Color& color);
    const engine::Color& color() const { return color_; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("radius", &RoundedPanel::radius);
    }

private:
    std::vector<engine::Image*> pieces_;
    engine::Image* own_ = nullptr;
    engine::Color color_ = engine::Color::White();
};

// The pressed and disabled looks of a button: pressed, its panel darkens and it shrinks a little;
// not interactable, panel and label turn grey.
class ButtonLook : public engine::Component {
public:
    float pressedScale = 0.94f;
    float pressedShade = 0.8f;
    engine::Color disabledColor{0.55f, 0.57f, 0.6f, 1};
    engine::Color disabledTextColor{0.85f, 0.85f, 0.85f, 1};

    void Start() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("pressedScale", &ButtonLook::pressedScale).Field("pressedShade", &ButtonLook::pressedShade);
        r.Field("disabledColor", &ButtonLook::disabledColor).Field("disabledTextColor", &ButtonLook::disabledTextColor);
    }

private:
    enum class Look { Unset, Normal, Pressed, Disabled };
    void Apply(Look look);

    Look look_ = Look::Unset;
    engine::Color normal_ = engine::Color::White();
    engine::Color normalText_ = engine::Color::White();
    engine::Vector3 normalScale_{1, 1, 1};
};

}  // namespace game
