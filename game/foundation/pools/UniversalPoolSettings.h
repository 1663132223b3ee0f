#pragma once

#include "engine/core/Codecs.h"
#include "engine/core/Template.h"
#include "engine/di/MemoryPool.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

// The container's pool settings as content writes them: {"InitialSize": 5, "MaxSize": 100}.
template <>
struct Codec<di::MemoryPoolSettings> {
    static bool Read(const Json& j, di::MemoryPoolSettings& out, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected an object");
            return false;
        }
        bool ok = true;
        std::string outer = ctx.field;
        auto readInt = [&](const char* name, int& value) {
            auto it = j.find(name);
            if (it == j.end()) return;
            ctx.field = outer.empty() ? name : outer + "." + name;
            ok = Codec<int>::Read(*it, value, ctx) && ok;
        };
        readInt("InitialSize", out.InitialSize);
        readInt("MaxSize", out.MaxSize);
        ctx.field = outer;
        if (out.InitialSize < 0 || out.MaxSize < 0) {
            ctx.Error("pool sizes must not be negative");
            out.InitialSize = std::max(out.InitialSize, 0);
            out.MaxSize = std::max(out.MaxSize, 0);
            ok = false;
        }
        return ok;
    }
    static Json Write(const di::MemoryPoolSettings& s) {
        return Json{{"InitialSize", s.InitialSize}, {"MaxSize", s.MaxSize}};
    }
};

}  // namespace engine

namespace game {

// One id of a pool family: the template its objects are made from and how many free objects a refill
// leaves.
template <class TPoolable, class TId, class TInfo>
struct UniversalMemoryPoolSetting {
    engine::TemplateRef Template;
    TId id{};
    engine::di::MemoryPoolSettings memoryPoolSettings;

    template <class R>
    static void Reflect(R& r) {
        r.Field("template", &UniversalMemoryPoolSetting::Template)
            .Field("id", &UniversalMemoryPoolSetting::id)
            .Field("memoryPoolSettings", &UniversalMemoryPoolSetting::memoryPoolSettings);
    }
};

// The settings asset of one pool family. An id listed twice is served by its first entry.
template <class TPoolable, class TId, class TInfo>
struct UniversalPoolSettings {
    using Entry = UniversalMemoryPoolSetting<TPoolable, TId, TInfo>;
    std::vector<Entry> settings;

    const Entry* Find(const TId& id) const {
        for (const auto& e : settings)
            if (e.id == id) return &e;
        return nullptr;
    }

    // The template of the id's first entry; empty when the id is not listed.
    engine::TemplateRef GetPrefab(const TId& id) const {
        const Entry* e = Find(id);
        return e ? e->Template : engine::TemplateRef{};
    }

    // Authoring tool: keeps the first entry of each id, in order.
    void RemoveCopies() {
        std::vector<Entry> kept;
        for (const auto& e : settings) {
            bool seen = false;
            for (const auto& k : kept) seen = seen || k.id == e.id;
            if (!seen) kept.push_back(e);
        }
        settings = std::move(kept);
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("settings", &UniversalPoolSettings::settings);
    }
};

}  // namespace game
