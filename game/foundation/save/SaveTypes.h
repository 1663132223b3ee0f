#pragma once

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/save/Bson.h"
#include "game/foundation/save/SaveRecords.h"

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace game {

// Save members held under a base class (per-object states) are written with a first member "$type"
// naming the actual class. Reading resolves that name only through this fixed table, filled by
// registration lines, so a file can never choose an arbitrary class.
//
// A base class opts in with `static constexpr bool savePolymorphic = true;`.
template <class T>
concept SavePolymorphic = requires { T::savePolymorphic; };

// A base that keeps the members its actual class does not know (a newer build's) declares
// `engine::Json carriedMembers;`: they are read into it and written back beside the known ones.
template <class T>
concept CarriesMembers = requires(T& t) { t.carriedMembers = engine::Json(); };

// A state this build cannot take, kept exactly as read and written back unchanged: one of a class it
// does not know, or one it refused. Nothing applies it.
template <class Base>
struct CarriedSaveState final : Base {
    engine::Json raw;
};

template <class Base>
bool IsCarried(const Base& state) {
    return dynamic_cast<const CarriedSaveState<Base>*>(&state) != nullptr;
}

namespace detail {
// The members of j that the reflected fields of T do not name, "$type" aside; null when none.
template <class T>
engine::Json UnknownMembers(const engine::Json& j) {
    engine::Json out;
    if (!j.is_object()) return out;
    const auto& fields = engine::ReflectionOf<T>().fields;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "$type") continue;
        bool known = false;
        for (auto& f : fields) known = known || f.name == it.key();
        if (!known) out[it.key()] = it.value();
    }
    return out;
}
// Adds the carried members that the written ones do not hold.
inline void AddCarried(engine::Json& written, const engine::Json& carried) {
    if (!carried.is_object() || !written.is_object()) return;
    engine::JsonMembers members(written);
    for (auto it = carried.begin(); it != carried.end(); ++it) {
        bool existed = false;
        engine::Json& slot = members.Slot(it.key(), &existed);
        if (!existed) slot = it.value();
    }
}
}  // namespace detail

template <class Base>
class SaveTypeTable {
public:
    struct Entry {
        std::string name;  // "Qualified.Class, Module"
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<Base> (*create)() = nullptr;
        bool (*read)(const engine::Json&, Base&, engine::LoadContext&) = nullptr;
        engine::Json (*write)(const Base&) = nullptr;
        std::shared_ptr<Base> (*clone)(const Base&) = nullptr;
    };

    static void Add(Entry e) { Entries().push_back(std::move(e)); }
    static const Entry* FindByName(std::string_view name) {
        for (auto& e : Entries())
            if (e.name == name) return &e;
        return nullptr;
    }
    static const Entry* FindByType(std::type_index type) {
        for (auto& e : Entries())
            if (e.type == type) return &e;
        return nullptr;
    }
    // A deep copy through the actual class; null for a class that was never registered.
    static std::shared_ptr<Base> Clone(const Base& state) {
        auto* e = FindByType(std::type_index(typeid(state)));
        return e ? e->clone(state) : nullptr;
    }

private:
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
};

// `static const game::SaveTypeRegistration<LevelSaveableState, SafeState> safeState("Storeyline.SafeState, Storeyline");`
template <class Base, class Derived>
struct SaveTypeRegistration {
    static_assert(std::is_base_of_v<Base, Derived>);
    explicit SaveTypeRegistration(std::string qualifiedName) {
        typename SaveTypeTable<Base>::Entry e;
        e.name = std::move(qualifiedName);
        e.type = std::type_index(typeid(Derived));
        e.create = [] { return std::shared_ptr<Base>(std::make_shared<Derived>()); };
        e.read = [](const engine::Json& j, Base& b, engine::LoadContext& ctx) {
            bool ok = engine::ReadFields(j, static_cast<Derived&>(b), ctx);
            if constexpr (CarriesMembers<Base>) {
                engine::Json unknown = detail::UnknownMembers<Derived>(j);
                if (!unknown.is_null() && bson::RoundTrips(unknown)) b.carriedMembers = std::move(unknown);
            }
            return ok;
        };
        e.write = [](const Base& b) {
            engine::Json out = engine::WriteFields(static_cast<const Derived&>(b));
            if constexpr (CarriesMembers<Base>) detail::AddCarried(out, b.carriedMembers);
            return out;
        };
        e.clone = [](const Base& b) {
            return std::shared_ptr<Base>(std::make_shared<Derived>(static_cast<const Derived&>(b)));
        };
        SaveTypeTable<Base>::Add(std::move(e));
    }
};

namespace detail {
inline bool ParseIntKey(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace detail

}  // namespace game

namespace engine {

template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<game::SavePolymorphic<T>>> {
    // An unknown "$type" reads as null with a warning; the containers below drop such entries.
    static bool Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        auto it = j.find("$type");
        if (it == j.end()) {
            if constexpr (std::is_abstract_v<T>) {
                Log::Warning("Save state without \"$type\" in {} at {}: dropped", ctx.path, ctx.field);
                return true;
            } else {
                auto made = std::make_shared<T>();
                bool ok = ReadFields(j, *made, ctx);
                out = std::move(made);
                return ok;
            }
        }
        const auto* entry = it->is_string() ? game::SaveTypeTable<T>::FindByName(it->template get<std::string>())
                                            : nullptr;
        if (!entry) {
            if constexpr (!std::is_abstract_v<T>) {
                if (game::bson::RoundTrips(j)) {
                    Log::Warning("Unknown save state type {} in {} at {}: kept as it is", Excerpt(it->dump()),
                                 ctx.path, ctx.field);
                    out = Carry(j);
                    return true;
                }
            }
            Log::Warning("Unknown save state type {} in {} at {}: dropped", Excerpt(it->dump()), ctx.path, ctx.field);
            return true;
        }
        auto made = entry->create();
        bool ok = entry->read(j, *made, ctx);
        out = std::move(made);
        return ok;
    }
    // The state kept as read, when the base can hold one; null otherwise.
    static std::shared_ptr<T> Carry(const Json& j) {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            auto carried = std::make_shared<game::CarriedSaveState<T>>();
            carried->raw = j;
            return carried;
        }
    }
    static Json Write(const std::shared_ptr<T>& v) {
        if (!v) return nullptr;
        const T& held = *v;
        if constexpr (!std::is_abstract_v<T>)
            if (auto* carried = dynamic_cast<const game::CarriedSaveState<T>*>(&held)) return carried->raw;
        if (std::type_index(typeid(held)) == std::type_index(typeid(T))) {
            if constexpr (!std::is_abstract_v<T>) {
                Json plain = WriteFields(static_cast<const T&>(*v));
                game::StripNulls(plain);
                return plain;
            }
        }
        const auto* entry = game::SaveTypeTable<T>::FindByType(std::type_index(typeid(held)));
        if (!entry) throw std::runtime_error(std::string("save state class is not registered: ") + typeid(held).name());
        Json out = Json::object();
        out["$type"] = entry->name;
        Json fields = entry->write(*v);
        for (auto it = fields.begin(); it != fields.end(); ++it) out[it.key()] = std::move(it.value());
        game::StripNulls(out);
        return out;
    }
};

}  // namespace engine

namespace game::detail {
// One state of a collection: a state that does not read is refused alone, with one error line naming
// where it is, which one, and the first field that failed; it is kept as read when it can be written
// back, so a later build may still take it. False when nothing is to be stored.
template <class T>
bool ReadOneState(const std::string& name, const engine::Json& j, std::shared_ptr<T>& value, engine::LoadContext& ctx,
                  const std::string& where) {
    std::vector<std::string> problems;
    auto* outerGathered = ctx.gathered;
    ctx.gathered = &problems;
    bool ok = engine::Codec<std::shared_ptr<T>>::Read(j, value, ctx);
    ctx.gathered = outerGathered;
    if (ok && problems.empty()) return value != nullptr;
    std::string reason = problems.empty() ? std::string("it does not read") : problems.front();
    // The field named relative to the state itself.
    const std::string prefix = "field '" + where + "." + name + ".";
    if (reason.rfind(prefix, 0) == 0) reason = "field '" + reason.substr(prefix.size());
    value = engine::Codec<std::shared_ptr<T>>::Carry(j);
    if (value && !bson::RoundTrips(j)) value.reset();
    engine::Log::Error("{}: {}: the state of \"{}\" is refused ({}); {}", ctx.path.empty() ? "<document>" : ctx.path,
                       where, engine::Excerpt(name, 80), reason,
                       value ? "it is kept as it is, and the rest of the save is read"
                             : "the rest of the save is read");
    return value != nullptr;
}
}  // namespace game::detail

namespace engine {

template <class T>
struct Codec<std::map<std::string, std::shared_ptr<T>>> {
    static bool Read(const Json& j, std::map<std::string, std::shared_ptr<T>>& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        bool ok = true;
        std::string outer = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.field = outer + "." + it.key();
            std::shared_ptr<T> value;
            if (game::detail::ReadOneState(it.key(), it.value(), value, ctx, outer)) out[it.key()] = std::move(value);
        }
        ctx.field = outer;
        return ok;
    }
    static Json Write(const std::map<std::string, std::shared_ptr<T>>& v) {
        Json out = Json::object();
        for (auto& [k, e] : v)
            if (e) JsonMembers::AppendNew(out, k, Codec<std::shared_ptr<T>>::Write(e));
        return out;
    }
};

template <class T>
struct Codec<std::vector<std::shared_ptr<T>>, std::enable_if_t<game::SavePolymorphic<T>>> {
    static bool Read(const Json& j, std::vector<std::shared_ptr<T>>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        out.clear();
        bool ok = true;
        std::string outer = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = outer + "[" + std::to_string(i) + "]";
            std::shared_ptr<T> value;
            if (game::detail::ReadOneState("[" + std::to_string(i) + "]", j[i], value, ctx, outer))
                out.push_back(std::move(value));
        }
        ctx.field = outer;
        return ok;
    }
    static Json Write(const std::vector<std::shared_ptr<T>>& v) {
        Json out = Json::array();
        for (auto& e : v)
            if (e) out.push_back(Codec<std::shared_ptr<T>>::Write(e));
        return out;
    }
};

// Integer-keyed maps: the keys are written as decimal text.
template <class T>
struct Codec<std::map<int, T>> {
    static bool Read(const Json& j, std::map<int, T>& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        bool ok = true;
        std::string outer = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.field = outer + "." + it.key();
            int key = 0;
            if (!game::detail::ParseIntKey(it.key(), key)) {
                ctx.Error("expected an integer key");
                ok = false;
                continue;
            }
            ok = Codec<T>::Read(it.value(), out[key], ctx) && ok;
        }
        ctx.field = outer;
        return ok;
    }
    static Json Write(const std::map<int, T>& v) {
        Json out = Json::object();
        for (auto& [k, e] : v) JsonMembers::AppendNew(out, std::to_string(k), Codec<T>::Write(e));
        return out;
    }
};

}  // namespace engine
