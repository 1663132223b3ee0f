#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The money-case reward provider, its settings, and the offer a picked-up case opens.
void BindMoneyCase(engine::di::Container& container);

}  // namespace game
