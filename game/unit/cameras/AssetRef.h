/*
 * Lets a settings field hold either a shared resource or an object of its own, read through the
 * same pointer-like calls. The codec chooses by the JSON: null empties the field, a string loads
 * by path, and anything else is read as an inline T.
 */
#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

#include <memory>
#include <string>

namespace game {

// A settings asset named in content by resource path, or written inline in its place.
template <class T>
struct AssetRef {
    std::string path;
    std::shared_ptr<const T> asset;

    const T* get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    const T& operator*() const { return *asset; }
    explicit operator bool() const { return static_cast<bool>(asset); }
};

}  // namespace game

namespace engine {

template <class T>
struct Codec<game::AssetRef<T>> {
    static bool Read(const Json& j, game::AssetRef<T>& out, LoadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (j.is_string()) {
            out.path = j.get<std::string>();
            out.asset = Resources::Load<T>(out.path);
            if (!out.asset) ctx.Error("asset '" + out.path + "' did not load");
            return static_cast<bool>(out.asset);
        }
        auto inline_ = std::make_shared<T>();
        bool ok = Codec<T>::Read(j, *inline_, ctx);
        // The empty path marks the value as inline, which is what Write goes by. The object is
        // stored even when its read failed; only the result tells.
        out = {"", std::move(inline_)};
        return ok;
    }
    static Json Write(const game::AssetRef<T>& v) {
        if (!v.path.empty()) return v.path;
        return v.asset ? Codec<T>::Write(*v.asset) : Json(nullptr);
    }
};

}  // namespace engine
