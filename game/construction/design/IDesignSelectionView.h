#pragma once

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace game {

class DesignVariant;

// What a bought design spot asks of the window that offers its looks ("DesignSelectionWindow"); the
// game's screens implement it, so the spot opens it by name without knowing the window.
class IDesignSelectionView {
public:
    virtual ~IDesignSelectionView() = default;
    virtual void Initialize(const std::vector<DesignVariant*>& variants, const std::string& textId) = 0;

    engine::Event<DesignVariant*> DesignSelected;
};

}  // namespace game
