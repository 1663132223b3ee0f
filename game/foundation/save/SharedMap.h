#pragma once

#include "engine/core/Reflection.h"

#include <atomic>
#include <map>
#include <memory>
#include <utility>

namespace game {

// A map that snapshots hand on without copying: copies share one map until one of them is changed,
// which then takes a copy of its own. The values are shared as well, so they are replaced, never
// changed in place. Saved exactly as the map it holds.
template <class K, class V>
class SharedMap {
public:
    using Map = std::map<K, V>;
    using const_iterator = typename Map::const_iterator;

    SharedMap() = default;
    explicit SharedMap(Map map) : map_(std::make_shared<Map>(std::move(map))) {}

    const Map& Get() const { return map_ ? *map_ : Empty(); }
    const_iterator begin() const { return Get().begin(); }
    const_iterator end() const { return Get().end(); }
    const_iterator find(const K& key) const { return Get().find(key); }
    size_t count(const K& key) const { return Get().count(key); }
    size_t size() const { return Get().size(); }
    bool empty() const { return Get().empty(); }
    const V& at(const K& key) const { return Get().at(key); }

    // Changes take the map for this copy alone first.
    Map& Own() {
        if (!map_) {
            map_ = std::make_shared<Map>();
        } else if (map_.use_count() > 1) {
            map_ = std::make_shared<Map>(*map_);
        } else {
            // A count of one cannot grow behind our back, as copies are only made from this handle; the
            // fence orders our changes after the reads of a snapshot released on another thread.
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return *map_;
    }
    V& operator[](const K& key) { return Own()[key]; }
    size_t erase(const K& key) { return Own().erase(key); }

    bool SharesWith(const SharedMap& other) const { return map_ && map_ == other.map_; }

private:
    static const Map& Empty() {
        static const Map empty;
        return empty;
    }
    std::shared_ptr<Map> map_;
};

}  // namespace game

namespace engine {

template <class K, class V>
struct Codec<game::SharedMap<K, V>> {
    static bool Read(const Json& j, game::SharedMap<K, V>& out, LoadContext& ctx) {
        std::map<K, V> map;
        bool ok = Codec<std::map<K, V>>::Read(j, map, ctx);
        out = game::SharedMap<K, V>(std::move(map));
        return ok;
    }
    static Json Write(const game::SharedMap<K, V>& v) { return Codec<std::map<K, V>>::Write(v.Get()); }
};

}  // namespace engine
