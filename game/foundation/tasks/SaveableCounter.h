#pragma once

#include "engine/core/EditorEvent.h"
#include "game/foundation/levelstate/LevelSaveable.h"

namespace game {

struct CounterState : LevelSaveableState {
    int Count = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Count", &CounterState::Count);
    }
};

// A count towards a target, kept per level. The count never passes the target, and reaching it is
// announced again when a restored count starts already there.
class SaveableCounter : public LevelSaveable<CounterState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnCountReached", &SaveableCounter::OnCountReached);
        r.Field("targetCount", &SaveableCounter::targetCount);
        r.Method("Count", &SaveableCounter::Count);
        r.Method("Check", &SaveableCounter::Check);
    }

    void Start() override;
    void Count();
    void Check();
    bool CountReached() const { return currentCount >= targetCount; }
    bool TargetNotReached() const { return !CountReached(); }
    int count() const { return currentCount; }

    CounterState Serialize() override;
    void Deserialize(const CounterState& state) override;

    engine::EditorEvent OnCountReached;
    int targetCount = 0;

private:
    int currentCount = 0;
};

// Something that counts one for each occurrence of its own kind on the counter beside it.
class ACounter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("saveableCounter", &ACounter::saveableCounter);
    }

    void Count() {
        if (auto* counter = saveableCounter.Get()) counter->Count();
    }

    engine::Ref<SaveableCounter> saveableCounter;
};

}  // namespace game
