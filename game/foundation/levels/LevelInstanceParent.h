#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/di/Container.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelArea.h"
#include "game/foundation/levels/LevelsOrder.h"

namespace game {

class ILevelAreaFactory {
public:
    virtual ~ILevelAreaFactory() = default;
    // The new area's LevelArea, built under parent with every component injected; null (logged) when
    // the template is missing or has no LevelArea.
    virtual LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) = 0;
};

class LevelAreaFactory : public ILevelAreaFactory {
public:
    explicit LevelAreaFactory(engine::di::Container& container) : container_(container) {}
    LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override;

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

    LevelArea* Level() const { return level_.Get(); }

    ILevelAreaFactory* LevelAreaFactory = nullptr;

private:
    bool HoldsActiveSandBox() const;
    engine::Ref<LevelArea> level_;
};

// The area the level host holds now; none without a host, before the first level, or between levels.
inline LevelArea* CurrentLevelArea(const IProvider<LevelInstanceParent>* host) {
    LevelInstanceParent* parent = host ? host->Instance() : nullptr;
    return parent ? parent->Level() : nullptr;
}

}  // namespace game
