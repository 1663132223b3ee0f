#pragma once

#include "engine/core/Template.h"
#include "engine/di/Factory.h"
#include "game/residents/resident/ResidentLinks.h"

namespace game {

using IResidentFactory = engine::di::IFactory<ResidentLinks, const engine::TemplateRef&>;

// Makes residents from their template through the container, so every part of a resident is injected.
class ResidentFactory : public IResidentFactory {
public:
    explicit ResidentFactory(engine::di::Container& container) : container_(container) {}
    // The new resident's links; null (one error line) when the template is missing or is no resident.
    ResidentLinks* Create(const engine::TemplateRef& prefab) override;

private:
    engine::di::Container& container_;
};

}  // namespace game
