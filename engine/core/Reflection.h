#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

class Component;
class GameObject;

// What reading a document needs: where it came from (for error lines), how to resolve local references,
// and the work to do once every object of the document exists.
struct LoadContext {
    std::string path;   // resource path of the document
    std::string field;  // the field being read, for error lines
    int errors = 0;
    // While set, error lines are gathered here ("field 'F': message") instead of logged, so a caller
    // can report one line for a part it refuses as a whole.
    std::vector<std::string>* gathered = nullptr;
    // Local ids name objects and components of the same document; null when the id is unknown.
    std::function<GameObject*(int id)> resolveObject;
    std::function<Component*(int id)> resolveComponent;
    std::vector<std::function<void()>> deferred;         // run after the whole document is built
    // Values replaced while deferred work may still write into them, kept until the context ends.
    std::vector<std::shared_ptr<void>> retired;

    // Logs one error line naming the path and the field.
    void Error(std::string_view message);

    // Keeps a value that is about to be replaced alive while deferred work is pending.
    template <class V>
    void Retire(V&& value) {
        if (!deferred.empty()) retired.push_back(std::make_shared<std::decay_t<V>>(std::move(value)));
    }
};

// Reading and writing one field type. Specialise for new value types.
template <class T, class = void>
struct Codec;

// Enumerations are serialised by name. An enum opts in with a function found by argument-dependent
// lookup: `constexpr std::span<const std::pair<std::string_view, E>> EnumEntries(E)`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumEntries(e); };

template <NamedEnum E>
std::string EnumToString(E value) {
    for (auto& [name, v] : EnumEntries(E{}))
        if (v == value) return std::string(name);
    // Flag combinations: names joined the way the content writes them.
    using U = std::underlying_type_t<E>;
    std::string out;
    U rest = static_cast<U>(value);
    for (auto& [name, v] : EnumEntries(E{})) {
        U bits = static_cast<U>(v);
        if (bits != 0 && (rest & bits) == bits) {
            if (!out.empty()) out += ", ";
            out += name;
            rest &= ~bits;
        }
    }
    if (out.empty() || rest != 0) return std::to_string(static_cast<long long>(value));
    return out;
}
template <NamedEnum E>
bool EnumFromString(std::string_view text, E& out) {
    for (auto& [name, v] : EnumEntries(E{}))
        if (name == text) {
            out = v;
            return true;
        }
    using U = std::underlying_type_t<E>;
    U bits = 0;
    size_t start = 0;
    bool any = false;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        bool found = false;
        for (auto& [name, v] : EnumEntries(E{}))
            if (name == part) {
                bits |= static_cast<U>(v);
                found = true;
            }
        if (!found) return false;
        any = true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (!any) return false;
    out = static_cast<E>(bits);
    return true;
}

struct FieldInfo {
    std::string name;
    std::function<bool(void* object, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* object)> write;
};

struct InjectPoint {
    std::type_index type;
    std::string typeName;
    std::function<void(void* object, void* dependency)> set;
};

struct MethodInfo {
    std::string name;
    std::function<void(void* object, const Json& argument, LoadContext* ctx)> call;
};

// The inject point of T that sets member.
template <class T, class C, class D>
InjectPoint MakeInjectPoint(D* C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    return InjectPoint{std::type_index(typeid(D)), typeid(D).name(), [member](void* object, void* dependency) {
                           static_cast<T*>(object)->*member = static_cast<D*>(dependency);
                       }};
}

// Collects a type's serialised fields, injected dependencies and editor-callable methods. A type lists
// them in one function: `template <class R> static void Reflect(R& r)`, calling r.Field, r.Inject and
// r.Method (and its base's Reflect first).
template <class T>
class Reflector {
public:
    template <class C, class M>
    Reflector& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        fields.push_back(FieldInfo{
            name,
            [member](void* object, const Json& value, LoadContext& ctx) {
                return Codec<M>::Read(value, static_cast<T*>(object)->*member, ctx);
            },
            [member](const void* object) { return Codec<M>::Write(static_cast<const T*>(object)->*member); }});
        return *this;
    }
    template <class C, class M>
    Reflector& operator()(std::string name, M C::*member) {
        return Field(std::move(name), member);
    }

    // A dependency the container sets before Awake: a pointer member to a service interface.
    template <class C, class D>
    Reflector& Inject(D* C::*member) {
        injects.push_back(MakeInjectPoint<T>(member));
        return *this;
    }

    // A method content can call from an editor event: no argument, or one argument of a field type.
    template <class C>
    Reflector& Method(std::string name, void (C::*method)()) {
        methods.push_back(MethodInfo{name, [method](void* object, const Json&, LoadContext*) {
                                         (static_cast<T*>(object)->*method)();
                                     }});
        return *this;
    }
    template <class C, class A>
    Reflector& Method(std::string name, void (C::*method)(A)) {
        using V = std::remove_cvref_t<A>;
        methods.push_back(MethodInfo{name, [method, name](void* object, const Json& argument, LoadContext* ctx) {
                                         V value{};
                                         LoadContext local;
                                         local.field = name;
                                         Codec<V>::Read(argument, value, ctx ? *ctx : local);
                                         (static_cast<T*>(object)->*method)(value);
                                     }});
        return *this;
    }

    std::vector<FieldInfo> fields;
    std::vector<InjectPoint> injects;
    std::vector<MethodInfo> methods;
};

template <class T>
concept Reflectable = requires(Reflector<T>& r) { T::Reflect(r); };

// The reflected description of a type, built once.
template <class T>
const Reflector<T>& ReflectionOf() {
    static const Reflector<T> info = [] {
        Reflector<T> r;
        if constexpr (Reflectable<T>) T::Reflect(r);
        return r;
    }();
    return info;
}

// Only the dependencies a type has injected: what the container needs to make one. The same Reflect
// function runs with field and method lines that record nothing, so code that only makes objects does
// not compile the codecs of every field (the larger part of a type's reflection).
template <class T>
class InjectReflector {
public:
    template <class C, class M>
    InjectReflector& Field(std::string, M C::*) {
        return *this;
    }
    template <class C, class M>
    InjectReflector& operator()(std::string, M C::*) {
        return *this;
    }
    template <class C, class D>
    InjectReflector& Inject(D* C::*member) {
        injects.push_back(MakeInjectPoint<T>(member));
        return *this;
    }
    template <class M>
    InjectReflector& Method(std::string, M) {
        return *this;
    }

    std::vector<InjectPoint> injects;
};

template <class T>
const std::vector<InjectPoint>& InjectPointsOf() {
    static const std::vector<InjectPoint> points = [] {
        InjectReflector<T> r;
        if constexpr (requires { T::Reflect(r); }) T::Reflect(r);
        return std::move(r.injects);
    }();
    return points;
}

// Reads the members of a JSON object into a record. Unknown members are ignored; a member that does
// not read logs its error and keeps its default.
template <class T>
bool ReadFields(const Json& json, T& object, LoadContext& ctx) {
    if (!json.is_object()) {
        ctx.Error("expected an object");
        return false;
    }
    bool ok = true;
    std::string outer = ctx.field;
    for (auto& f : ReflectionOf<T>().fields) {
        auto it = json.find(f.name);
        if (it == json.end()) continue;
        ctx.field = outer.empty() ? f.name : outer + "." + f.name;
        ok = f.read(&object, *it, ctx) && ok;
    }
    ctx.field = outer;
    return ok;
}
template <class T>
Json WriteFields(const T& object) {
    Json out = Json::object();
    for (auto& f : ReflectionOf<T>().fields) out[f.name] = f.write(&object);
    return out;
}

// The registered description of a component type: its name, how to make one, and its reflection.
struct TypeInfoBase {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::function<std::unique_ptr<Component>()> factory;
    std::function<Component*(GameObject&)> getFrom;  // the first component of this type on an object
    const std::vector<FieldInfo>* fields = nullptr;
    const std::vector<InjectPoint>* injects = nullptr;
    const std::vector<MethodInfo>* methods = nullptr;

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
public:
    static void Add(TypeInfoBase info);
    static const TypeInfoBase* Find(std::string_view name);
    static const TypeInfoBase* Find(std::type_index type);
    template <class T>
    static const TypeInfoBase* Of() {
        return Find(std::type_index(typeid(T)));
    }
    static std::vector<const TypeInfoBase*> All();
};

// The one registration line of a component type, in its source file:
// `static const engine::ComponentRegistration<BuyingZone> registration("BuyingZone");`
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(std::string name) {
        const auto& r = ReflectionOf<T>();
        TypeInfoBase info;
        info.name = std::move(name);
        info.type = std::type_index(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.factory = [] {
                auto c = std::unique_ptr<Component>(new T());
                Component::MadeAs<T>(*c);
                return c;
            };
        info.getFrom = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        info.fields = &r.fields;
        info.injects = &r.injects;
        info.methods = &r.methods;
        TypeRegistry::Add(std::move(info));
    }
};

}  // namespace engine

#include "engine/core/Codecs.h"
#include "engine/core/UniqueName.h"
