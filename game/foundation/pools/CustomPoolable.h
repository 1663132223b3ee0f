#pragma once

#include "engine/core/Component.h"

namespace game {

// Marker bases of pool ids and re-initialising records: they carry no state, they only say what a type
// is for. Marker bases compare equal, so an id's defaulted == compares its own fields.
struct IPoolableId {
    bool operator==(const IPoolableId&) const = default;
};
struct IReinitializingInfo {
    bool operator==(const IReinitializingInfo&) const = default;
};

// Base of every pooled scene component. Reinitialize runs on every spawn, after the object has been
// switched on, so it may start routines and touch active-only state.
template <class TInfo>
class CustomPoolable : public engine::Component {
public:
    using Info = TInfo;
    virtual void Reinitialize(const TInfo& info) = 0;
};

}  // namespace game
