#include "engine/di/SignalBus.h"

#include "engine/di/Container.h"

#include <stdexcept>

namespace engine::di {

void SignalBus::Undeclared(const std::string& name, const char* action) {
    throw std::logic_error("Signal " + name + " was " + action +
                           " but never declared: declare it with DeclareSignal in an installer first");
}

SignalBus::Kind& SignalBus::KindFor(std::type_index type, const std::string& name, const char* action) {
    auto it = kinds_.find(type);
    if (it == kinds_.end()) Undeclared(name, action);
    return it->second;
}

void SignalBus::Deliver(std::type_index type, const std::string& name, void* signal) {
    // The event copies its listener list state per firing, so subscribing or unsubscribing from a
    // handler is safe; the map node stays put because kinds are never removed.
    KindFor(type, name, "fired").event.Invoke(signal);
}

SignalBus& InstallSignalBus(Container& container) {
    auto bus = std::make_shared<SignalBus>();
    auto& ref = *bus;
    container.Bind<SignalBus>().FromInstance(std::move(bus));
    return ref;
}

}  // namespace engine::di
