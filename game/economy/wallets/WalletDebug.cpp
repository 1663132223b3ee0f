/*
 * Connects the wallet debug controls to a stored amount. StartWith creates that amount and hooks
 * up the input field and the two buttons; EndEdit turns typed text into a new amount, and Show
 * writes the current one back into the field.
 */
#include "game/economy/wallets/WalletDebug.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/tools/TextFormat.h"


namespace game {

static const engine::ComponentRegistration<MoneyDebug> STOREYLINE_UNIQUE_NAME(moneyRegistration)("MoneyDebug");
static const engine::ComponentRegistration<KeysDebug> STOREYLINE_UNIQUE_NAME(keysRegistration)("KeysDebug");
static const engine::ComponentRegistration<GemsDebug> STOREYLINE_UNIQUE_NAME(gemsRegistration)("GemsDebug");
static const engine::ComponentRegistration<AddMoney> STOREYLINE_UNIQUE_NAME(addMoneyRegistration)("AddMoney");
static const engine::ComponentRegistration<AddKey> STOREYLINE_UNIQUE_NAME(addKeyRegistration)("AddKey");
static const engine::ComponentRegistration<AddGems> STOREYLINE_UNIQUE_NAME(addGemsRegistration)("AddGems");

std::optional<int> WalletDebugBase::ParseAmount(std::string_view text) { return ParseWholeNumber(text); }

// Controls that are not assigned are skipped. The amount starts at 100 and has its own key per
// currency name.
void WalletDebugBase::StartWith(const std::string& currencyName) {
    amount_ = std::make_unique<StoredValue<int>>("DebugCurrency" + currencyName, 100);
    if (auto* input = field.Get())
        connections_ += input->onEndEdit.Subscribe([this](const std::string& text) { EndEdit(text); });
    // Amount() is read at the click, so the latest edit counts.
    if (auto* plus = plusButton.Get()) connections_ += plus->onClick.Subscribe([this] { Put(Amount()); });
    if (auto* minus = minusButton.Get()) connections_ += minus->onClick.Subscribe([this] { Take(Amount()); });
    Show();
}

void WalletDebugBase::EndEdit(const std::string& text) {
    // Until StartWith has run there is no amount to change.
    if (!amount_) return;
    if (auto parsed = ParseAmount(text)) {
        // Negative input is stored as zero: "-5" gives 0.
        amount_->SetValue(*parsed < 0 ? 0 : *parsed);
    } else {
        engine::Log::Warning("Wallet debug ({0}): \"{1}\" is not a whole number; the amount stays {2}",
                             amount_->key(), text, amount_->Value());
    }
    // Runs after refused text too, replacing it with the amount still in force.
    Show();
}

void WalletDebugBase::Show() {
    if (auto* input = field.Get()) input->SetText(std::to_string(Amount()));
}

}  // namespace game
