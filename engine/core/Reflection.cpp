#include "engine/core/Reflection.h"

#include "engine/core/Log.h"

#include <mutex>

namespace engine {
namespace {
struct Registry {
    std::vector<std::unique_ptr<TypeInfoBase>> all;
    std::map<std::string, TypeInfoBase*, std::less<>> byName;
    std::map<std::type_index, TypeInfoBase*> byType;
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void LoadContext::Error(std::string_view message) {
    ++errors;
    if (gathered) {
        gathered->push_back(field.empty() ? std::string(message) : "field '" + field + "': " + std::string(message));
        return;
    }
    if (field.empty()) Log::Error("{}: {}", path.empty() ? "<document>" : path, message);
    else Log::Error("{}: field '{}': {}", path.empty() ? "<document>" : path, field, message);
}

const FieldInfo* TypeInfoBase::FindField(std::string_view field) const {
    if (fields)
        for (auto& f : *fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfoBase::FindMethod(std::string_view method) const {
    if (methods)
        for (auto& m : *methods)
            if (m.name == method) return &m;
    return nullptr;
}

void TypeRegistry::Add(TypeInfoBase info) {
    auto& r = TheRegistry();
    auto owned = std::make_unique<TypeInfoBase>(std::move(info));
    TypeInfoBase* raw = owned.get();
    r.byName[raw->name] = raw;
    r.byType[raw->type] = raw;
    r.all.push_back(std::move(owned));
}

const TypeInfoBase* TypeRegistry::Find(std::string_view name) {
    auto& r = TheRegistry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfoBase* TypeRegistry::Find(std::type_index type) {
    auto& r = TheRegistry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfoBase*> TypeRegistry::All() {
    std::vector<const TypeInfoBase*> out;
    for (auto& t : TheRegistry().all) out.push_back(t.get());
    return out;
}

const TypeInfoBase* Component::typeInfo() const { return TypeRegistry::Find(std::type_index(typeid(*this))); }

namespace {
bool HexDigit(char c, int& v) {
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else return false;
    return true;
}
}  // namespace

bool Codec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() == 6 || s.size() == 8) {
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < s.size() / 2; ++i) {
                int hi, lo;
                if (!HexDigit(s[2 * i], hi) || !HexDigit(s[2 * i + 1], lo)) goto bad;
                c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
    bad:
        ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                ctx.Error("expected colour numbers");
                return false;
            }
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    if (j.is_object()) {
        out.r = j.value("r", out.r);
        out.g = j.value("g", out.g);
        out.b = j.value("b", out.b);
        out.a = j.value("a", out.a);
        return true;
    }
    ctx.Error("expected a colour");
    return false;
}

}  // namespace engine
