#pragma once

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/di/TypeName.h"

#include <memory>
#include <string>
#include <type_traits>

namespace game {

// Base of every per-object state record of a level. Stored under this base, each record is written with
// its "$type"; register every concrete record with
// `static const SaveTypeRegistration<LevelSaveableState, SafeState> safeState("Storeyline.SafeState, Storeyline");`
struct LevelSaveableState {
    static constexpr bool savePolymorphic = true;
    virtual ~LevelSaveableState() = default;
    // Members a newer build wrote that this one does not know: kept and written back with the state.
    engine::Json carriedMembers;
};

// Fired by a level object after every change of its state; it asks for a save.
struct LevelSaveableUpdated {};

class ILevelSaveable {
public:
    virtual ~ILevelSaveable() = default;
    // Stable within the level template: the object's name, "_", and a GUID.
    virtual const std::string& Id() const = 0;
    virtual std::shared_ptr<LevelSaveableState> SerializeBase() = 0;
    virtual void DeserializeBase(const LevelSaveableState& state) = 0;
};

// A scene object of a level area whose state is kept per level. The id is authored with the template.
template <class T>
class LevelSaveable : public engine::Component, public ILevelSaveable {
    static_assert(std::is_base_of_v<LevelSaveableState, T> && std::is_copy_constructible_v<T>);

public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("id", &LevelSaveable::id);
        r.Inject(&LevelSaveable::signalBus_);
    }

    const std::string& Id() const override { return id; }
    std::shared_ptr<LevelSaveableState> SerializeBase() override { return std::make_shared<T>(Serialize()); }
    void DeserializeBase(const LevelSaveableState& state) override {
        if (auto* typed = dynamic_cast<const T*>(&state)) {
            Deserialize(*typed);
            return;
        }
        engine::Log::Error("{0} is not {1}", engine::di::ShortTypeName(typeid(state)), engine::di::TypeName<T>());
    }

    virtual T Serialize() = 0;
    virtual void Deserialize(const T& state) = 0;

    // Asks for a save; call after every change of the state.
    void ScheduleSave() {
        if (signalBus_ && signalBus_->IsDeclared<LevelSaveableUpdated>()) signalBus_->Fire<LevelSaveableUpdated>();
    }

    void SetId(std::string value) { id = std::move(value); }

protected:
    std::string id;
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
