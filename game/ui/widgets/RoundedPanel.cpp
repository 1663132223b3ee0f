#include "game/ui/widgets/RoundedPanel.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<RoundedPanel> STOREYLINE_UNIQUE_NAME(panelRegistration)("RoundedPanel");
static const engine::ComponentRegistration<ButtonLook> STOREYLINE_UNIQUE_NAME(lookRegistration)("ButtonLook");

namespace {

engine::Image* Piece(engine::GameObject& parent, const char* name, const char* sprite) {
    auto* go = engine::GameObject::Create(name, &parent.transform());
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->sprite = sprite;
    go->transform().SetAsFirstSibling();
    return image;
}

// anchors and the offset of the piece's rect from them, in canvas units: min corner, max corner.
void Place(engine::Image& piece, engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 offsetMin,
           engine::Vector2 offsetMax) {
    auto* rect = piece.gameObject().GetComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = offsetMax - offsetMin;
    rect->SetAnchoredPosition((offsetMin + offsetMax) * 0.5f);
}

}  // namespace

void RoundedPanel::Awake() {
    own_ = gameObject().GetComponent<engine::Image>();
    if (!own_) return;
    color_ = own_->color;
    const float r = radius;
    // Built last-first, each put first among the children: the pieces end up under everything else.
    auto* br = Piece(gameObject(), "CornerBR", "UI/corner-br");
    auto* bl = Piece(gameObject(), "CornerBL", "UI/corner-bl");
    auto* tr = Piece(gameObject(), "CornerTR", "UI/corner-tr");
    auto* tl = Piece(gameObject(), "CornerTL", "UI/corner-tl");
    // The bands are drawn as a white picture, not as flat fills: fills get a feathered edge that would
    // show as a seam against the corners.
    auto* right = Piece(gameObject(), "BandRight", "UI/white");
    auto* left = Piece(gameObject(), "BandLeft", "UI/white");
    auto* middle = Piece(gameObject(), "BandMiddle", "UI/white");
    Place(*middle, {0, 0}, {1, 1}, {r, 0}, {-r, 0});
    Place(*left, {0, 0}, {0, 1}, {0, r}, {r, -r});
    Place(*right, {1, 0}, {1, 1}, {-r, r}, {0, -r});
    Place(*tl, {0, 1}, {0, 1}, {0, -r}, {r, 0});
    Place(*tr, {1, 1}, {1, 1}, {-r, -r}, {0, 0});
    Place(*bl, {0, 0}, {0, 0}, {0, 0}, {r, r});
    Place(*br, {1, 0}, {1, 0}, {-r, 0}, {0, r});
    pieces_ = {middle, left, right, tl, tr, bl, br};
    SetColor(color_);
}

void RoundedPanel::SetColor(const engine::Color& color) {
    color_ = color;
    for (auto* piece : pieces_) piece->color = color;
    // The object's own image stays for presses but draws nothing of its own.
    if (own_) own_->color = engine::Color{color.r, color.g, color.b, 0};
}

void RoundedPanel::LateUpdate() {
    // Content and looks may set the object's image colour directly; the pieces follow it.
    if (own_ && own_->color.a > 0) SetColor(own_->color);
}

void ButtonLook::Start() {
    if (auto* panel = gameObject().GetComponent<RoundedPanel>())
        normal_ = panel->color();
    else if (auto* image = gameObject().GetComponent<engine::Image>())
        normal_ = image->color;
    if (auto* text = gameObject().GetComponentInChildren<engine::Text>()) normalText_ = text->color;
    normalScale_ = transform().localScale();
}

void ButtonLook::LateUpdate() {
    auto* selectable = gameObject().GetComponent<engine::Selectable>();
    if (!selectable) return;
    Look look = !selectable->IsInteractable() ? Look::Disabled : selectable->pressed() ? Look::Pressed : Look::Normal;
    if (look != look_) Apply(look);
}

void ButtonLook::Apply(Look look) {
    look_ = look;
    engine::Color fill = normal_;
    if (look == Look::Pressed) fill = {normal_.r * pressedShade, normal_.g * pressedShade, normal_.b * pressedShade, normal_.a};
    if (look == Look::Disabled) fill = disabledColor;
    if (auto* panel = gameObject().GetComponent<RoundedPanel>())
        panel->SetColor(fill);
    else if (auto* image = gameObject().GetComponent<engine::Image>())
        image->color = fill;
    if (auto* text = gameObject().GetComponentInChildren<engine::Text>())
        text->color = look == Look::Disabled ? disabledTextColor : normalText_;
    transform().SetLocalScale(look == Look::Pressed ? normalScale_ * pressedScale : normalScale_);
}

}  // namespace game
