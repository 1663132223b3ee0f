/*
 * Runs a queue of windows as a chain of events: each applicant waits for OnClosing of the one
 * ahead, then opens its own window and passes that window's closing on. Applicants leave the list
 * when their window starts closing or when it fails to open.
 */
#include "game/ui/windows/QueuedWindowFactory.h"

#include <stdexcept>

namespace game {

using namespace engine;

void QueuedWindow::ConnectToWindow(Window& window) {
    windowClosing_ = window.Closing.Subscribe([this] { OnClosing.Invoke(); });
}

void QueuedWindowFactory::Enqueue(std::function<Window*(IUIFactory&)> open) {
    if (!uiFactory) throw std::logic_error("QueuedWindowFactory has no IUIFactory");
    // Counted before the new applicant is added, so waiting - 1 is the index of the one ahead:
    // with two in the list, the newcomer sits at 2 and follows 1.
    size_t waiting = applicants_->size();
    auto applicant = std::make_shared<QueuedWindow>();
    applicants_->push_back(applicant);
    if (waiting == 0) {
        SetupApplicant(applicants_, applicant, *uiFactory, open);
        return;
    }
    auto& previous = (*applicants_)[waiting - 1];
    // A strong pointer would form a cycle, as the list owns the applicant whose event holds this
    // handler.
    std::weak_ptr<Applicants> list = applicants_;
    std::weak_ptr<QueuedWindow> self = applicant;
    IUIFactory* factory = uiFactory;
    applicant->previousClosing_ = previous->OnClosing.Subscribe([list, self, factory, open] {
        auto l = list.lock();
        auto a = self.lock();
        if (l && a) SetupApplicant(l, a, *factory, open);
    });
}

void QueuedWindowFactory::SetupApplicant(const std::shared_ptr<Applicants>& list,
                                         const std::shared_ptr<QueuedWindow>& applicant, IUIFactory& factory,
                                         const std::function<Window*(IUIFactory&)>& open) {
    Window* window = nullptr;
    try {
        window = open(factory);
    } catch (...) {
        // A window that cannot open must not hold up everything queued behind it.
        std::erase(*list, applicant);
        // Lets the next applicant open before the exception goes on to the caller.
        applicant->OnClosing.Invoke();
        throw;
    }
    if (!window) {
        // No window means no closing to wait for, so the place is given up at once.
        std::erase(*list, applicant);
        applicant->OnClosing.Invoke();
        return;
    }
    applicant->ConnectToWindow(*window);
    std::weak_ptr<Applicants> weakList = list;
    std::weak_ptr<QueuedWindow> weakApplicant = applicant;
    applicant->removal_ = window->Closing.Subscribe([weakList, weakApplicant] {
        auto l = weakList.lock();
        auto a = weakApplicant.lock();
        if (l && a) std::erase(*l, a);
    });
}

}  // namespace game
