#pragma once

#include "game/ui/windows/IUIFactory.h"

#include <functional>

namespace game {

// Windows that must not overlap: each opens when the one queued before it starts closing.
class IQueuedWindowFactory {
public:
    virtual ~IQueuedWindowFactory() = default;

    template <class T>
    void CreateQueuedWindow() {
        Enqueue([](IUIFactory& f) -> Window* { return f.CreateWindow<T>(UIRootType::Local, false); });
    }

    virtual void Enqueue(std::function<Window*(IUIFactory&)> open) = 0;
};

}  // namespace game
