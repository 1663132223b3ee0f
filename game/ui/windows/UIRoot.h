#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

enum class UIRootType { Global = 1, Local = 2, Camera = 3 };
inline constexpr std::array<std::pair<std::string_view, UIRootType>, 3> kUIRootTypeNames{
    {{"Global", UIRootType::Global}, {"Local", UIRootType::Local}, {"Camera", UIRootType::Camera}}};
constexpr std::span<const std::pair<std::string_view, UIRootType>> EnumEntries(UIRootType) { return kUIRootTypeNames; }

// A canvas root that windows are opened under. A Global root survives scene loads; a Camera root is
// rendered by the scene's main camera unless its canvas names another.
class UIRoot : public engine::Component {
public:
    UIRootType type = UIRootType::Local;
    engine::Ref<engine::GameObject> windowsParent;
    engine::Ref<engine::GameObject> popUpsParent;

    UIRootType Type() const { return type; }
    // The root's own transform when the parent is not set.
    engine::Transform& WindowsParent() const;
    engine::Transform& PopUpsParent() const;

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("type", &UIRoot::type);
        r.Field("windowsParent", &UIRoot::windowsParent);
        r.Field("popUpsParent", &UIRoot::popUpsParent);
    }
};

}  // namespace game
