/*
 * Lets keys be requested as ordinary drops: Drop fires bus signals that carry this component as
 * the source, and DropSystem answers with the table row for its Type().
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/di/SignalBus.h"
#include "game/economy/drops/IDropSource.h"

#include <cstdint>

namespace game {

// Where a resident hands out keys; the drop table's keys row says what comes out.
class KeysDropper : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        // Drop is overloaded, so the cast below picks the version without arguments for
        // reflection.
        r.Inject(&KeysDropper::SignalBus_)
            .Field("dropDisabled", &KeysDropper::dropDisabled)
            .Method("Drop", static_cast<void (KeysDropper::*)()>(&KeysDropper::Drop));
    }

    EDropSource Type() const override { return EDropSource::KeysDropper; }
    engine::Transform& Transform() const override { return transform(); }
    // DropSystem checks this when the signal arrives.
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    void Drop() { Drop(1); }
    void Drop(int32_t count);

    bool dropDisabled = false;

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
};

}  // namespace game
