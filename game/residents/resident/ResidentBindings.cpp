/*
 * Binds the two resident factories as single instances, so asking by interface or by concrete type
 * leads to the same object.
 */
#include "game/residents/resident/ResidentBindings.h"

#include "engine/di/Container.h"
#include "game/residents/resident/FlatResidentFactory.h"
#include "game/residents/resident/ResidentFactory.h"

namespace game {

void BindResidentFactory(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<ResidentFactory, IResidentFactory>().AsSingle();
}

void BindFlatResidentFactory(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<FlatResidentFactory, IFlatResidentFactory>().AsSingle();
}

}  // namespace game
