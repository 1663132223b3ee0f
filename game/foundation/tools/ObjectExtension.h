#pragma once

#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace game {

// One deep copy: remembers what it already copied, so an object referenced twice is copied once and
// both references point to that copy (cycles included). A record type lists its references in
//   void CopyReferences(CopyContext& ctx) { list = ctx.Copy(list); other = ctx.Copy(other); }
// which runs on the fresh member-wise clone; callbacks become empty (ctx.Copy of a std::function).
class CopyContext {
public:
    template <class T>
    std::shared_ptr<T> Copy(const std::shared_ptr<T>& source) {
        if (!source) return nullptr;
        if (auto it = copies_.find(source.get()); it != copies_.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> clone;
        if constexpr (requires(const T& t) {
                          { t.Clone() } -> std::convertible_to<std::shared_ptr<T>>;
                      })
            clone = source->Clone();  // polymorphic records clone as their own type
        else
            clone = std::make_shared<T>(*source);
        copies_[source.get()] = clone;
        CopyMembers(*clone);
        return clone;
    }
    template <class T>
    std::vector<T> Copy(const std::vector<T>& source) {
        std::vector<T> out;
        out.reserve(source.size());
        for (const auto& element : source) out.push_back(Copy(element));
        return out;
    }
    template <class R, class... A>
    std::function<R(A...)> Copy(const std::function<R(A...)>&) {
        return {};
    }
    // Plain values (numbers, texts) and records held by value.
    template <class T>
        requires(!std::is_pointer_v<T>)
    T Copy(const T& value) {
        T clone = value;
        CopyMembers(clone);
        return clone;
    }

private:
    template <class T>
    void CopyMembers(T& clone) {
        if constexpr (requires(T& t, CopyContext& c) { t.CopyReferences(c); }) clone.CopyReferences(*this);
    }
    std::map<const void*, std::shared_ptr<void>> copies_;
};

struct ObjectExtension {
    template <class T>
    static std::shared_ptr<T> Copy(const std::shared_ptr<T>& source) {
        CopyContext ctx;
        return ctx.Copy(source);
    }
    template <class T>
        requires(!std::is_pointer_v<T>)
    static T Copy(const T& source) {
        CopyContext ctx;
        return ctx.Copy(source);
    }
};

}  // namespace game
