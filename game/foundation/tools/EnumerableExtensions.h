#pragma once

#include "engine/core/Random.h"

#include <climits>
#include <functional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct EnumerableExtensions {
    // A uniform random element; throws std::out_of_range on an empty list.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("The source sequence is empty.");
        return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1))];
    }
    template <class T, class Generator>
    static const T& RandomElement(const std::vector<T>& list, Generator& generator) {
        if (list.empty()) throw std::out_of_range("The source sequence is empty.");
        std::uniform_int_distribution<size_t> pick(0, list.size() - 1);
        return list[pick(generator)];
    }
    // Any other sequence (a set, a map's values...) is copied into a list first.
    template <class Sequence>
    static auto RandomElement(const Sequence& sequence) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        std::vector<T> list(std::begin(sequence), std::end(sequence));
        return T(RandomElement(list));
    }

    // A shuffled copy; the input is left as it was.
    template <class Sequence>
    static auto Shuffle(const Sequence& sequence) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        std::vector<T> list(std::begin(sequence), std::end(sequence));
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(engine::Random::Range(i, count - 1))]);
        return list;
    }

    // The first element with the greatest key (later equal keys do not replace it). Throws
    // std::invalid_argument on an empty list. Keys that all equal the smallest integer still give the
    // first element.
    template <class T, class Key>
    static const T& MaxBy(const std::vector<T>& list, Key&& key) {
        if (list.empty()) throw std::invalid_argument("Empty list");
        size_t best = 0;
        int bestKey = key(list[0]);
        for (size_t i = 1; i < list.size(); ++i) {
            int k = key(list[i]);
            if (k > bestKey) {
                bestKey = k;
                best = i;
            }
        }
        return list[best];
    }

    // The elements whose key was not seen earlier in the sequence, in order.
    template <class Sequence, class Key>
    static auto DistinctBy(const Sequence& sequence, Key&& key) {
        using T = std::decay_t<decltype(*std::begin(sequence))>;
        using K = std::decay_t<decltype(key(*std::begin(sequence)))>;
        std::vector<T> out;
        std::vector<K> seen;
        for (const auto& element : sequence) {
            K k = key(element);
            bool known = false;
            for (const auto& s : seen)
                if (s == k) {
                    known = true;
                    break;
                }
            if (known) continue;
            seen.push_back(std::move(k));
            out.push_back(element);
        }
        return out;
    }

    // The converted elements joined with ", ".
    template <class Sequence, class ToText>
    static std::string AsString(const Sequence& sequence, ToText&& toText) {
        std::string out;
        bool first = true;
        for (const auto& element : sequence) {
            if (!first) out += ", ";
            out += toText(element);
            first = false;
        }
        return out;
    }
};

}  // namespace game
