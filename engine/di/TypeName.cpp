/*
 * Turns mangled type names into readable text. The type_info overloads forward name() to the
 * string overloads, and the short form starts from the full one and strips the qualifiers from it.
 */
#include "engine/di/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::di {

std::string FullTypeName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    // Input that fails to demangle comes back as it was given.
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

std::string FullTypeName(const std::type_info& type) { return FullTypeName(type.name()); }

std::string ShortTypeName(const std::type_info& type) { return ShortTypeName(type.name()); }

std::string ShortTypeName(const char* mangledName) {
    std::string full = FullTypeName(mangledName);
    // This goes first because its parentheses and space would count as separators below and stay
    // in the output.
    for (const std::string anon = "(anonymous namespace)::"; ;) {
        auto at = full.find(anon);
        if (at == std::string::npos) break;
        full.erase(at, anon.size());
    }
    // Drop every qualifier: keep what follows the last "::" of each name, inside template arguments too.
    std::string out;
    // Holds the name being read: in "std::pair<a::B, int>", "std" and "a" are discarded at their
    // "::", giving "pair<B, int>".
    std::string word;
    for (size_t i = 0; i < full.size(); ++i) {
        char ch = full[i];
        if (ch == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            word.clear();
            ++i;
            continue;
        }
        if (ch == '<' || ch == '>' || ch == ',' || ch == ' ' || ch == '*' || ch == '&' || ch == '(' || ch == ')') {
            out += word;
            word.clear();
            out += ch;
            continue;
        }
        word += ch;
    }
    out += word;
    return out;
}

}  // namespace engine::di
