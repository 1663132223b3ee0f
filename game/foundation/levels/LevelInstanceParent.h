#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelAreaBase.h"
#include "game/foundation/levels/LevelsOrder.h"

namespace game {

// The typed area of the building site. The host holds it as its base; callers above construction get
// it typed by default, the layers below ask for LevelAreaBase.
class LevelArea;

class ILevelAreaFactory {
public:
    virtual ~ILevelAreaFactory() = default;
    // The new area's LevelArea, built under parent with every component injected; null (logged) when
    // the template is missing or has no LevelArea.
    virtual LevelAreaBase* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) = 0;
};

class LevelAreaFactory : public ILevelAreaFactory {
public:
    explicit LevelAreaFactory(engine::di::Container& container) : container_(container) {}
    LevelAreaBase* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override;

private:
    engine::di::Container& container_;
};

// The level host in the game scene: holds the one current level area and replaces it.
class LevelInstanceParent : public MonoProvided<LevelInstanceParent> {
public:
    template <class R>
    static void Reflect(R& r) {
        MonoProvided<LevelInstanceParent>::Reflect(r);
        r.Inject(&LevelInstanceParent::LevelAreaFactory);
    }

    void Awake() override;
    void CreateLevel(const LevelConfig& config);
    void CleanUp();

    template <class Area = LevelArea>
    Area* Level() const {
        return static_cast<Area*>(level_.Get());
    }

    ILevelAreaFactory* LevelAreaFactory = nullptr;

private:
    bool HoldsActiveSandBox() const;
    engine::Ref<LevelAreaBase> level_;
};

// The area the level host holds now; none without a host, before the first level, or between levels.
template <class Area = LevelArea>
Area* CurrentLevelArea(const IProvider<LevelInstanceParent>* host) {
    LevelInstanceParent* parent = host ? host->Instance() : nullptr;
    return parent ? parent->Level<Area>() : nullptr;
}

}  // namespace game
