#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/di/TypeName.h"
#include "game/foundation/states/State.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace game {

// Runs one state of the family TState at a time; code switches by naming the state's class.
// States are the TState components among the machine's descendants (or the authored States list);
// each sits on its own object, switched off while the state is not active.
template <class TState>
class SimpleStateMachine : public engine::Component {
    static_assert(std::is_base_of_v<State, TState>, "a state family derives from State");

public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("States", &SimpleStateMachine::States);
        r.Field("initialState", &SimpleStateMachine::initialState);
    }

    void Awake() override {
        if (States.empty())
            for (auto* s : gameObject().template GetComponentsInChildren<TState>(true)) States.emplace_back(s);
        for (auto& ref : States) {
            TState* s = ref.Get();
            if (!s) continue;
            s->FindReferences();
            s->gameObject().SetActive(false);
            std::type_index type(typeid(*s));
            bool duplicate = false;
            for (auto& [t, existing] : states)
                if (t == type) duplicate = true;
            if (duplicate) {
                engine::Log::Error("State machine on \"{}\" has two states of class {}; the second is ignored",
                                   gameObject().name(), engine::di::ShortTypeName(typeid(*s)));
                continue;
            }
            states.emplace_back(type, engine::Ref<TState>(s));
        }
    }

    void Start() override {
        // A state entered before the start stays: entering the initial one too would leave two on.
        if (activeState) return;
        TState* initial = initialState.Get();
        if (!initial) {
            engine::Log::Error("State machine on \"{}\" has no initial state", gameObject().name());
            return;
        }
        activeState = initialState;
        initial->gameObject().SetActive(true);
        initial->Enter();
    }

    // Exits the active state and enters the state of exactly class T, or else the first registered state
    // deriving from T. Throws, changing nothing, when there is none.
    template <class T>
    void Enter() {
        static_assert(std::is_base_of_v<TState, T>, "Enter takes a state of this machine's family");
        TState* next = Find<T>();
        if (!next)
            throw std::logic_error("State machine on \"" + gameObject().name() + "\" has no state " +
                                   engine::di::TypeName<T>());
        ExitActive();
        activeState = engine::Ref<TState>(next);
        next->gameObject().SetActive(true);
        next->Enter();
    }

    // Enter for machines whose states come from content: a state the template lacks is one error line
    // naming the machine and the state, and the active state stays. False then.
    template <class T>
    bool TryEnter() {
        static_assert(std::is_base_of_v<TState, T>, "TryEnter takes a state of this machine's family");
        if (!Find<T>()) {
            engine::Log::Error("State machine on \"{}\" has no state {}; it stays in its state", gameObject().name(),
                               engine::di::TypeName<T>());
            return false;
        }
        Enter<T>();
        return true;
    }

    // True for a strict subclass of TState that a registered state is, or derives from.
    template <class T>
    bool StateExists() const {
        if constexpr (!std::is_base_of_v<TState, T> || std::is_same_v<T, TState>) {
            return false;
        } else {
            return Find<T>() != nullptr;
        }
    }

    TState* ActiveState() const { return activeState.Get(); }

    std::vector<engine::Ref<TState>> States;
    engine::Ref<TState> initialState;

private:
    template <class T>
    TState* Find() const {
        for (auto& [type, state] : states)
            if (type == std::type_index(typeid(T)) && state) return state.Get();
        for (auto& [type, state] : states)
            if (state && dynamic_cast<T*>(state.Get())) return state.Get();
        return nullptr;
    }

    void ExitActive() {
        if (TState* s = activeState.Get()) {
            s->Exit();
            s->gameObject().SetActive(false);
        }
    }

    engine::Ref<TState> activeState;
    // Registration order matters for lookups by base class.
    std::vector<std::pair<std::type_index, engine::Ref<TState>>> states;
};

}  // namespace game
