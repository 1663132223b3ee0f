/*
 * Converts JSON values to C++ fields and back, with one Codec specialization per kind of type,
 * chosen at compile time. A Read that can't use its input reports through the LoadContext and
 * returns false; the list and map codecs go through the Codec of their element type and extend
 * ctx.field, so an error names the exact element. References can't be looked up while the document
 * is still being built, so their Read only queues a step in ctx.deferred that later writes through
 * the address of the field. Whatever is read into must therefore stay at its address until those
 * steps have run.
 */
#pragma once

// Field codecs for the value types content uses. Included by Reflection.h.

#include "engine/core/JsonText.h"

#include <cmath>
#include <limits>

namespace engine {

template <>
struct Codec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx) {
        if (j.is_boolean()) return out = j.get<bool>(), true;
        // Whole numbers count as booleans too: 0 is false and other values are true. A number
        // written with a fraction, such as 1.0, is refused.
        if (j.is_number_integer()) return out = j.get<long long>() != 0, true;
        ctx.Error("expected a boolean");
        return false;
    }
    static Json Write(bool v) { return v; }
};

// The standard library counts bool as an integral type, so it is excluded here; otherwise this
// template would also claim bool's way of reading.
template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (j.is_number_integer()) {
            auto v = j.get<long long>();
            // The lower bound is compared signed and the upper one unsigned, so that the maximum
            // of an unsigned 64-bit T isn't turned negative. The v > 0 test keeps negatives out of
            // the unsigned comparison, where -1 would become the largest value and be refused for
            // an int. For an unsigned T, -1 already fails the first test.
            if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))) {
                ctx.Error("integer out of range");
                return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            // A float is accepted when it has no fraction: 3.0 reads as 3, while 3.5 falls through
            // to the error below.
            if (std::floor(d) == d) {
                // Both bounds are powers of two (or zero), so exact as doubles.
                constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
                // This is max + 1, built without overflowing T: for a 32-bit int, 1073741823 + 1
                // doubled gives 2147483648. Comparing with >= against it is exact, whereas the
                // 64-bit maximum itself would round up as a double and let a value one too large
                // through to the cast.
                constexpr double hi = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
                if (d < lo || d >= hi) {
                    ctx.Error("integer out of range");
                    return false;
                }
                return out = static_cast<T>(d), true;
            }
        }
        ctx.Error("expected an integer");
        return false;
    }
    static Json Write(T v) { return v; }
};

namespace detail {
// A JSON number as T when T holds it: beyond T's range the conversion is undefined, and infinite
// values stall whatever they reach.
template <class T>
bool FiniteNumber(const Json& j, T& out) {
    // The caller must have checked that j is a number. The test is made on the double before
    // narrowing, so 1e39 is refused for a float, and out is left as it was.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return false;
    out = static_cast<T>(d);
    return true;
}
}  // namespace detail

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (j.is_number()) {
            if (detail::FiniteNumber(j, out)) return true;
            ctx.Error("number out of range");
            return false;
        }
        ctx.Error("expected a number");
        return false;
    }
    static Json Write(T v) { return v; }
};

template <>
struct Codec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (j.is_string()) return out = j.get<std::string>(), true;
        // Null stands for the empty text and isn't an error.
        if (j.is_null()) return out.clear(), true;
        ctx.Error("expected a text");
        return false;
    }
    static Json Write(const std::string& v) { return v; }
};

template <>
struct Codec<Json> {
    static bool Read(const Json& j, Json& out, LoadContext&) { return out = j, true; }
    static Json Write(const Json& v) { return v; }
};

template <NamedEnum E>
struct Codec<E> {
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_string() && EnumFromString(j.get<std::string>(), out)) return true;
        // A name is tried first; an integer is taken as the enum's numeric value.
        if (j.is_number_integer()) return out = static_cast<E>(j.get<long long>()), true;
        ctx.Error(j.is_string() ? "unknown name '" + Excerpt(j.get_ref<const std::string&>()) + "'"
                                : std::string("expected a name"));
        return false;
    }
    static Json Write(E v) { return EnumToString(v); }
};

namespace detail {
// Vectors read from [x, y, ...] or {"x": .., "y": ..}.
template <int N>
bool ReadFloats(const Json& j, float* out, LoadContext& ctx, const char* const* names) {
    // Work happens on a copy that starts with the current values. An object that leaves out a
    // member keeps that component, so {"x": 5} read over (1, 2) gives (5, 2), and a failed read
    // changes nothing in out. An array has no such partial form: it must hold exactly N numbers.
    float read[N];
    for (int i = 0; i < N; ++i) read[i] = out[i];
    bool shaped = false;
    if (j.is_array() && j.size() == static_cast<size_t>(N)) {
        shaped = true;
        for (int i = 0; i < N; ++i) {
            // The loop goes on after a wrong element, and the error for it is reported once at the
            // end of the function.
            if (!j[i].is_number()) shaped = false;
            else if (!FiniteNumber(j[i], read[i])) {
                ctx.Error("number out of range");
                return false;
            }
        }
    } else if (j.is_object()) {
        shaped = true;
        for (int i = 0; i < N; ++i) {
            auto it = j.find(names[i]);
            if (it != j.end() && it->is_number() && !FiniteNumber(*it, read[i])) {
                ctx.Error("number out of range");
                return false;
            }
        }
    }
    if (shaped) {
        for (int i = 0; i < N; ++i) out[i] = read[i];
        return true;
    }
    ctx.Error("expected " + std::to_string(N) + " numbers");
    return false;
}
}  // namespace detail

template <>
struct Codec<Vector2> {
    static bool Read(const Json& j, Vector2& out, LoadContext& ctx) {
        static const char* const n[] = {"x", "y"};
        // The components are written through a pointer to x, so they must be adjacent floats
        // declared in the order of the names. The same holds for the three and four component
        // versions below.
        return detail::ReadFloats<2>(j, &out.x, ctx, n);
    }
    static Json Write(const Vector2& v) { return Json::array({v.x, v.y}); }
};
template <>
struct Codec<Vector3> {
    static bool Read(const Json& j, Vector3& out, LoadContext& ctx) {
        static const char* const n[] = {"x", "y", "z"};
        return detail::ReadFloats<3>(j, &out.x, ctx, n);
    }
    static Json Write(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct Codec<Vector4> {
    static bool Read(const Json& j, Vector4& out, LoadContext& ctx) {
        static const char* const n[] = {"x", "y", "z", "w"};
        return detail::ReadFloats<4>(j, &out.x, ctx, n);
    }
    static Json Write(const Vector4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
// Rotations are written as Euler degrees.
template <>
struct Codec<Quaternion> {
    static bool Read(const Json& j, Quaternion& out, LoadContext& ctx) {
        // The angles start at zero, not at the current rotation, so {"y": 90} means (0, 90, 0)
        // whatever out held before. This differs from a plain Vector3, which keeps the components
        // left out.
        Vector3 e{};
        if (!Codec<Vector3>::Read(j, e, ctx)) return false;
        out = math::Euler(e);
        return true;
    }
    static Json Write(const Quaternion& q) { return Codec<Vector3>::Write(math::EulerAngles(q)); }
};
// Colours: [r, g, b(, a)], {"r":..}, or "#RRGGBB(AA)".
template <>
struct Codec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list");
            return false;
        }
        // Elements must not move after reading: references into them may be resolved later. A list
        // read again (two overrides of one field) keeps its old elements alive until then.
        ctx.Retire(std::move(out));
        out.clear();
        // Reserving the full size up front is what keeps the elements in place: emplace_back never
        // has to reallocate, so addresses captured by deferred steps for earlier elements remain
        // valid.
        out.reserve(j.size());
        bool ok = true;
        std::string outer = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = outer + "[" + std::to_string(i) + "]";
            out.emplace_back();
            // Read stands before && ok so that it runs even after a failure. Each bad element gets
            // its own error, under a path such as options[2], and keeps its slot so that later
            // indexes still match the document.
            ok = Codec<T>::Read(j[i], out.back(), ctx) && ok;
        }
        ctx.field = outer;
        return ok;
    }
    static Json Write(const std::vector<T>& v) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(Codec<T>::Write(e));
        return out;
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static bool Read(const Json& j, std::map<std::string, T>& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        // Entries are merged into the map: keys found in j are read over the existing value or a
        // new one, and other keys stay. Nothing needs reserving or retiring, because a std::map
        // doesn't move its elements when others are inserted.
        bool ok = true;
        std::string outer = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.field = outer + "." + it.key();
            ok = Codec<T>::Read(it.value(), out[it.key()], ctx) && ok;
        }
        ctx.field = outer;
        return ok;
    }
    static Json Write(const std::map<std::string, T>& v) {
        Json out = Json::object();
        for (auto& [k, e] : v) JsonMembers::AppendNew(out, k, Codec<T>::Write(e));
        return out;
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static bool Read(const Json& j, std::optional<T>& out, LoadContext& ctx) {
        if (j.is_null()) return ctx.Retire(std::move(out)), out.reset(), true;
        // The old value is handed over before a fresh one is made, so members missing from j get
        // the defaults of T instead of what the field held before.
        ctx.Retire(std::move(out));
        out.emplace();
        return Codec<T>::Read(j, *out, ctx);
    }
    static Json Write(const std::optional<T>& v) { return v ? Codec<T>::Write(*v) : Json(nullptr); }
};

// Plain records with a Reflect function.
template <class T>
struct Codec<T, std::enable_if_t<Reflectable<T> && !std::is_base_of_v<Component, T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) { return ReadFields(j, out, ctx); }
    static Json Write(const T& v) { return WriteFields(v); }
};

// The id of a reference {"ref": id}: a whole number in the range of ids. One error line otherwise.
inline bool ReadReferenceId(const Json& j, int& id, LoadContext& ctx) {
    auto ref = j.is_object() ? j.find("ref") : j.end();
    if (ref == j.end() || !ref->is_number_integer()) {
        ctx.Error("expected a reference {\"ref\": id}");
        return false;
    }
    // Values stored as unsigned are compared as unsigned, since one above the signed 64-bit
    // maximum would turn negative if read as long long. Without the range test, an id of
    // 4294967297 would be cut down to 1 and point at some other object.
    const bool inRange = ref->is_number_unsigned()
                             ? ref->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
                             : ref->get<long long>() >= std::numeric_limits<int>::min() &&
                                   ref->get<long long>() <= std::numeric_limits<int>::max();
    if (!inRange) {
        ctx.Error("reference id " + Excerpt(ref->dump()) + " out of range");
        return false;
    }
    id = ref->get<int>();
    return true;
}

// References inside one document: {"ref": id}. Resolved after the whole document is built. A
// reference to an object id read as a component means that object's first component of the type.
template <class T>
struct Codec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) return out.Reset(), true;
        int id = 0;
        if (!ReadReferenceId(j, id, ctx)) return false;
        std::string field = ctx.field;
        // The step holds out and ctx by reference, so both must outlive it. The field path is
        // copied, because ctx.field will have moved on by the time an error is reported. Read
        // returns true here even if the id later proves unknown.
        ctx.deferred.push_back([&out, id, field, &ctx] {
            if constexpr (std::is_same_v<T, GameObject>) {
                GameObject* go = ctx.resolveObject ? ctx.resolveObject(id) : nullptr;
                // The id of a component is accepted as well and stands for the object that owns
                // it.
                if (!go && ctx.resolveComponent)
                    if (auto* c = ctx.resolveComponent(id)) go = &c->gameObject();
                if (!go) {
                    ctx.field = field;
                    ctx.Error("unknown reference " + std::to_string(id));
                }
                out = Ref<T>(go);
            } else {
                // A component with this id is tried first. If there is none, or it isn't a T, the
                // id is tried as an object's. When both fail, the reference ends up null after the
                // error.
                T* found = nullptr;
                if (ctx.resolveComponent)
                    if (auto* c = ctx.resolveComponent(id)) found = dynamic_cast<T*>(c);
                if (!found && ctx.resolveObject)
                    if (GameObject* go = ctx.resolveObject(id)) found = go->template GetComponent<T>();
                if (!found) {
                    ctx.field = field;
                    ctx.Error("reference " + std::to_string(id) + " is not a " + typeid(T).name());
                }
                out = Ref<T>(found);
            }
        });
        return true;
    }
    // Ids belong to the document being read and a Ref alone doesn't give one, so references are
    // written as null.
    static Json Write(const Ref<T>&) { return nullptr; }
};

}  // namespace engine
