/*
 * Keeps the canvases of a world and turns pointer and text input into calls on the components
 * under them. A press goes through Raycast to a graphic, then FindPointerHandler climbs from there
 * to the component that reacts. presses_ remembers that component by pointer id, so later moves
 * and the release go to it wherever the pointer has got to. Open dropdown lists are tested before
 * graphics. Components are held through Ref and checked again before use, since a handler may
 * destroy objects.
 */
#include "engine/canvas/CanvasSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

CanvasSystem::CanvasSystem(World& world) : world_(world) {}

void CanvasSystem::SetScreenSize(Vector2 size) {
    // Each side is held at 1 or more: {0, 720} is stored as {1, 720}, so dividing by the size
    // meets no zero.
    screenSize_ = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

void CanvasSystem::Add(Canvas& canvas) {
    // Removing first keeps a canvas in the list only once. One that is added again moves to the
    // end, which puts it above others with the same sortingOrder.
    Remove(canvas);
    canvases_.emplace_back(&canvas);
}

void CanvasSystem::Remove(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> CanvasSystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && !c->isWorldSpace()) out.push_back(c.Get());
    // The sort must be stable: canvases with equal sortingOrder keep their list order, which
    // decides both drawing and hits between them.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Canvas*> CanvasSystem::worldCanvases() const {
    std::vector<Canvas*> out;
    for (auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isWorldSpace()) out.push_back(c.Get());
    return out;
}

namespace {

// Graphics that may take hits, in draw order: parents before children, siblings in order. A group
// that does not block raycasts hides its whole sub-tree from hits.
void CollectHittable(GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    // A disabled group has no effect here. The check comes before the object's own graphics are
    // collected, so a blocking group hides those too.
    for (auto* g : object.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    for (auto* g : object.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget) out.push_back(g);
    auto& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectHittable(t.GetChild(i)->gameObject(), out);
}

}  // namespace

Graphic* CanvasSystem::Raycast(Vector2 point) const {
    auto list = canvases();
    // Canvases and graphics are both listed in draw order, so walking them backwards meets the
    // topmost one first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        std::vector<Graphic*> graphics;
        CollectHittable((*it)->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            auto* rt = (*g)->rectTransform();
            if (rt && rt->ContainsScreenPoint(point)) return *g;
        }
    }
    if (!screenRay_) return nullptr;
    struct WorldHit {
        Canvas* canvas;
        Vector2 point;
        float distance;
    };
    std::vector<WorldHit> hits;
    std::optional<ScreenRay> ray;
    for (auto* canvas : worldCanvases()) {
        if (!canvas->worldRaycasts) continue;
        // The ray is asked for once, at the first world canvas that takes raycasts, and reused for
        // the rest. Without a ray none of them can be hit.
        if (!ray && !(ray = screenRay_(point))) return nullptr;
        WorldHit hit{canvas, {}, 0};
        if (canvas->RayToCanvasPoint(ray->origin, ray->direction, hit.point, hit.distance)) hits.push_back(hit);
    }
    // Nearest canvas first. One with no graphic at its hit point lets the search go on to the next
    // canvas behind it.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    for (auto& hit : hits) {
        std::vector<Graphic*> graphics;
        CollectHittable(hit.canvas->gameObject(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            auto* rt = (*g)->rectTransform();
            if (rt && hit.canvas->CanvasRectOf(*rt).Contains(hit.point)) return *g;
        }
    }
    return nullptr;
}

Dropdown* CanvasSystem::OpenDropdownAt(Vector2 point) const {
    for (auto* c : canvases())
        for (auto* d : c->gameObject().GetComponentsInChildren<Dropdown>())
            if (d->expanded() && d->OptionAt(point) >= 0) return d;
    return nullptr;
}

// Climbs from the object to the root and stops at the first enabled handler, so a press on a label
// inside a button reaches the button. asComponent is left untouched when nothing is found, so
// callers set it to null beforehand.
IPointerHandler* FindPointerHandler(GameObject& object, Component** asComponent) {
    for (Transform* t = &object.transform(); t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (!c->enabled() || c->destroyed()) continue;
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get())) {
                if (asComponent) *asComponent = c.get();
                return h;
            }
        }
    }
    return nullptr;
}

bool CanvasSystem::PointerDown(int pointerId, Vector2 point) {
    if (auto* d = OpenDropdownAt(point)) {
        // The option is read before Hide, because OptionAt gives -1 for a list that is not
        // expanded.
        d->SetValue(d->OptionAt(point));
        d->Hide();
        // A press with no handler still owns the pointer: its moves and release are taken but
        // reach no component.
        presses_[pointerId] = Press{{}, point};
        return true;
    }
    // An open list closes on a press anywhere else.
    for (auto* c : canvases())
        for (auto* d : c->gameObject().GetComponentsInChildren<Dropdown>()) d->Hide();

    Graphic* hit = Raycast(point);
    if (!hit) {
        SetFocus(nullptr);
        return false;
    }
    Component* handlerComponent = nullptr;
    IPointerHandler* handler = FindPointerHandler(hit->gameObject(), &handlerComponent);
    // Pressing anything but an input field ends the current edit. For an input field, focus is
    // left to the field itself.
    if (!dynamic_cast<InputField*>(handlerComponent)) SetFocus(nullptr);
    presses_[pointerId] = Press{Ref<Component>(handlerComponent), point};
    if (handler) handler->OnPointerDown({pointerId, point, point});
    return true;
}

bool CanvasSystem::PointerMove(int pointerId, Vector2 point) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return false;
    if (auto* c = it->second.handler.Get())
        if (auto* h = dynamic_cast<IPointerHandler*>(c)) h->OnDrag({pointerId, point, it->second.pressPosition});
    return true;
}

bool CanvasSystem::PointerUp(int pointerId, Vector2 point) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return false;
    // The press is copied and erased before any handler runs, so a handler that changes presses_
    // cannot invalidate what is used below.
    Press press = it->second;
    presses_.erase(it);
    Component* c = press.handler.Get();
    if (!c) return true;
    auto* h = dynamic_cast<IPointerHandler*>(c);
    PointerEventData e{pointerId, point, press.pressPosition};
    h->OnPointerUp(e);
    // A click needs the release over the same control it was pressed on.
    if (!press.handler) return true;
    Graphic* hit = Raycast(point);
    Component* under = nullptr;
    if (hit) FindPointerHandler(hit->gameObject(), &under);
    if (under == c) h->OnPointerClick(e);
    return true;
}

void CanvasSystem::CancelPointers() {
    // The map is emptied before the handlers are called, so they see no pointer as owned and
    // cannot disturb this loop.
    auto presses = std::move(presses_);
    presses_.clear();
    for (auto& [id, press] : presses)
        if (auto* c = press.handler.Get())
            if (auto* h = dynamic_cast<IPointerHandler*>(c)) h->OnPointerUp({id, press.pressPosition, press.pressPosition});
}

void CanvasSystem::SetFocus(InputField* field) {
    InputField* previous = focused_.Get();
    // The new focus is stored before the old field's EndEdit runs, so its listeners already see
    // the new focusedField.
    focused_.Reset(field);
    if (previous && previous != field) previous->EndEdit();
}

void CanvasSystem::TextInput(std::string_view utf8) {
    if (auto* f = focused_.Get()) f->AppendText(utf8);
}

void CanvasSystem::Backspace() {
    if (auto* f = focused_.Get()) f->Backspace();
}

void CanvasSystem::Submit() { SetFocus(nullptr); }

}  // namespace engine
