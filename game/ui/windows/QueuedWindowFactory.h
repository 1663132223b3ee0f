/*
 * Declares the window queue and its entries. The factory's list owns the entries, and each entry
 * keeps the connections that link it to its own window and to the entry ahead.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/ui/windows/IQueuedWindowFactory.h"

#include <memory>
#include <vector>

namespace game {

// One place in the queue: raises OnClosing when its window starts closing.
class QueuedWindow {
public:
    // Also raised when no window could be opened, so the next in line still gets its turn.
    engine::Event<> OnClosing;
    void ConnectToWindow(Window& window);

private:
    friend class QueuedWindowFactory;
    engine::Connection windowClosing_;
    // Left unset for an applicant that found the list empty, since it opens at once.
    engine::Connection previousClosing_;
    engine::Connection removal_;
};

class QueuedWindowFactory : public IQueuedWindowFactory {
public:
    QueuedWindowFactory() = default;
    explicit QueuedWindowFactory(IUIFactory& factory) : uiFactory(&factory) {}

    void Enqueue(std::function<Window*(IUIFactory&)> open) override;
    // Includes the window now open: one open and two waiting give 3.
    size_t ApplicantCount() const { return applicants_->size(); }

    // Not owned; Enqueue throws std::logic_error while it is null.
    IUIFactory* uiFactory = nullptr;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&QueuedWindowFactory::uiFactory);
    }

private:
    using Applicants = std::vector<std::shared_ptr<QueuedWindow>>;
    static void SetupApplicant(const std::shared_ptr<Applicants>& list, const std::shared_ptr<QueuedWindow>& applicant,
                               IUIFactory& factory, const std::function<Window*(IUIFactory&)>& open);

    // Shared with the handlers on windows, which may outlive the factory.
    std::shared_ptr<Applicants> applicants_ = std::make_shared<Applicants>();
};

}  // namespace game
