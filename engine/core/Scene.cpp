/*
 * Keeps a scene's root list in order, with each root storing its own slot so that removal needs no
 * search.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

void Scene::Compact() const {
    size_t w = 0;
    for (GameObject* root : roots_) {
        if (!root) continue;
        root->rootSlot_ = w;
        roots_[w++] = root;
    }
    roots_.resize(w);
    holes_ = 0;
}

void Scene::Add(GameObject& root) {
    root.rootSlot_ = roots_.size();
    roots_.push_back(&root);
}

void Scene::Remove(GameObject& root) {
    if (root.rootSlot_ >= roots_.size() || roots_[root.rootSlot_] != &root) return;
    roots_[root.rootSlot_] = nullptr;
    // Compacts only when holes exceed both 64 and half the list: with 200 slots, at the 101st
    // hole.
    if (++holes_ > 64 && holes_ * 2 > roots_.size()) Compact();
}

}  // namespace engine
