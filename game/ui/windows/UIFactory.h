#pragma once

#include "game/ui/windows/IUIFactory.h"

#include <map>
#include <memory>
#include <string>

namespace engine::di {
class Container;
}

namespace game {

class UIFactory : public IUIFactory {
public:
    explicit UIFactory(engine::di::Container& container) : container_(container) {}

    std::vector<Window*> OpenedWindows() const override;
    Window* CreateWindowNamed(const std::string& typeName, UIRootType rootType, bool showBackground,
                              const std::function<Window*(engine::GameObject&)>& pick) override;

    // Template paths by window type name, for the whole run; an empty path is looked up again.
    static std::map<std::string, std::string>& Cache();

    UIRoot& GetUIRoot(UIRootType type);

private:
    void AddBackground(Window& window, engine::Transform& parent);

    engine::di::Container& container_;
    // Shared with the windows' Closing handlers, which may outlive the factory.
    std::shared_ptr<std::vector<engine::Ref<Window>>> opened_ = std::make_shared<std::vector<engine::Ref<Window>>>();
    std::map<UIRootType, engine::Ref<UIRoot>> fallbackRoots_;
};

}  // namespace game
