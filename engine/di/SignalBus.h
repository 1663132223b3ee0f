#pragma once

#include "engine/core/Event.h"
#include "engine/di/TypeName.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>

namespace engine::di {

class Container;

// Signals that are also delivered under interfaces list them, in order:
//   struct LevelRestarting : ILevelEnding { using Interfaces = std::tuple<ILevelEnding>; };
template <class S>
concept SignalWithInterfaces = requires { typename S::Interfaces; };

// Synchronous delivery of signal objects to the subscribers of their declared kind, in subscription
// order, inside the firing call. Every kind (a class or an interface) is declared once before it is
// fired or subscribed; anything else is a programming error and throws.
class SignalBus {
public:
    template <class S>
    void DeclareSignal() {
        auto& kind = kinds_[std::type_index(typeid(S))];
        if (kind.name.empty()) kind.name = TypeName<S>();
    }
    template <class S>
    bool IsDeclared() const {
        return kinds_.count(std::type_index(typeid(S))) != 0;
    }

    // handler takes S& (or const S&), or nothing.
    template <class S, class F>
    [[nodiscard]] Connection Subscribe(F handler) {
        auto& event = KindFor(std::type_index(typeid(S)), TypeName<S>(), "subscribed to").event;
        if constexpr (std::is_invocable_v<F&, S&>) {
            return event.Subscribe([h = std::move(handler)](void* s) mutable { h(*static_cast<S*>(s)); });
        } else {
            static_assert(std::is_invocable_v<F&>, "a signal handler takes the signal or nothing");
            return event.Subscribe([h = std::move(handler)](void*) mutable { h(); });
        }
    }

    // Plain firing: only the subscribers of the signal's own kind.
    template <class S>
    void Fire(S& signal) {
        using K = std::remove_cv_t<S>;
        Deliver(std::type_index(typeid(K)), TypeName<K>(), const_cast<K*>(&signal));
    }
    template <class S>
        requires(!std::is_lvalue_reference_v<S>)
    void Fire(S&& signal) {
        Fire(static_cast<S&>(signal));
    }
    template <class S>
    void Fire() {
        S signal{};
        Fire(signal);
    }

    // Through interfaces: the own kind first, then each interface the signal lists, in order. A kind
    // declared neither under its class nor under any of its interfaces is still an error.
    template <class S>
    void FireThroughInterfaces(S& signal) {
        using K = std::remove_cv_t<S>;
        K* s = const_cast<K*>(&signal);
        if constexpr (SignalWithInterfaces<K>) {
            bool any = IsDeclared<K>();
            std::apply([&](auto*... i) { ((any = any || IsDeclared<std::remove_pointer_t<decltype(i)>>()), ...); },
                       typename PointerTuple<typename K::Interfaces>::type{});
            if (!any) Undeclared(TypeName<K>(), "fired");
            if (IsDeclared<K>()) Deliver(std::type_index(typeid(K)), TypeName<K>(), s);
            std::apply(
                [&](auto*... i) {
                    (DeliverAs<std::remove_pointer_t<decltype(i)>>(s), ...);
                },
                typename PointerTuple<typename K::Interfaces>::type{});
        } else {
            Deliver(std::type_index(typeid(K)), TypeName<K>(), s);
        }
    }
    template <class S>
        requires(!std::is_lvalue_reference_v<S>)
    void FireThroughInterfaces(S&& signal) {
        FireThroughInterfaces(static_cast<S&>(signal));
    }
    template <class S>
    void FireThroughInterfaces() {
        S signal{};
        FireThroughInterfaces(signal);
    }

    size_t SubscriberCount(std::type_index kind) const {
        auto it = kinds_.find(kind);
        return it == kinds_.end() ? 0 : it->second.event.ListenerCount();
    }

private:
    template <class Tuple>
    struct PointerTuple;
    template <class... I>
    struct PointerTuple<std::tuple<I...>> {
        using type = std::tuple<I*...>;
    };

    template <class I, class K>
    void DeliverAs(K* signal) {
        static_assert(std::is_base_of_v<I, K>, "a signal lists an interface it does not implement");
        if (!IsDeclared<I>()) return;
        Deliver(std::type_index(typeid(I)), TypeName<I>(), static_cast<void*>(static_cast<I*>(signal)));
    }

    struct Kind {
        std::string name;
        Event<void*> event;
    };
    Kind& KindFor(std::type_index type, const std::string& name, const char* action);
    void Deliver(std::type_index type, const std::string& name, void* signal);
    [[noreturn]] static void Undeclared(const std::string& name, const char* action);

    std::map<std::type_index, Kind> kinds_;
};

// Binds a new signal bus as a single in the container (the first step of installing the modules).
SignalBus& InstallSignalBus(Container& container);

}  // namespace engine::di
