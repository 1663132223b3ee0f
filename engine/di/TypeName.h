#pragma once

#include <string>
#include <typeinfo>

namespace engine::di {

// The readable name of a type: demangled, with namespaces dropped ("game::LevelCompleted" gives
// "LevelCompleted", "SignalWrapper<game::StartApp>" gives "SignalWrapper<StartApp>").
std::string ShortTypeName(const std::type_info& type);
// Demangled, namespaces kept.
std::string FullTypeName(const std::type_info& type);
// From a mangled name (typeid(T).name()).
std::string ShortTypeName(const char* mangledName);
std::string FullTypeName(const char* mangledName);

template <class T>
std::string TypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine::di
