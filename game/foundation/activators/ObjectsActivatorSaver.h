#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <optional>

namespace game {

struct ObjectActivatorData : LevelSaveableState {
    bool State = false;  // true: the objects are switched on

    template <class R>
    static void Reflect(R& r) {
        r.Field("State", &ObjectActivatorData::State);
    }
};

// Remembers per level whether an activator's objects are on, and switches them back that way when the
// level is played again. Without a stored state the level starts from the saver's default.
class AObjectsActivatorSaver : public LevelSaveable<ObjectActivatorData> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable<ObjectActivatorData>::Reflect(r);
        r.Field("objectActivator", &AObjectsActivatorSaver::objectActivator);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    ObjectActivatorData Serialize() override;
    // Kept for writing; once the saver has started it switches nothing.
    void Deserialize(const ObjectActivatorData& state) override { objectActivatorData = state; }

    engine::Ref<ObjectsActivator> objectActivator;
    std::optional<ObjectActivatorData> objectActivatorData;

protected:
    virtual bool ActiveByDefault() const = 0;

private:
    void Record(bool state);
    engine::Connections connections_;
};

// A first play starts with the objects off.
class ObjectsActivatorSaver : public AObjectsActivatorSaver {
public:
    template <class R>
    static void Reflect(R& r) {
        AObjectsActivatorSaver::Reflect(r);
    }

protected:
    bool ActiveByDefault() const override { return false; }
};

// A first play starts with the objects on.
class ObjectsDeActivatorSaver : public AObjectsActivatorSaver {
public:
    template <class R>
    static void Reflect(R& r) {
        AObjectsActivatorSaver::Reflect(r);
    }

protected:
    bool ActiveByDefault() const override { return true; }
};

}  // namespace game
