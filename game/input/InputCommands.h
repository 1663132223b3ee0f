/*
 * Defines the commands that switch gameplay input on or off or reset the touch screen. Two go
 * through the counting registry and two call the provider directly; these four get their target by
 * injection, which must happen before Execute because none of them checks for null.
 */
#pragma once

#include "game/foundation/commands/Command.h"
#include "game/input/IInputProvider.h"

namespace game {

// Gives back one disable; input returns only when no other disable is outstanding.
class RegisterEnableInputCommand : public LockableCommand {
public:
    void Execute() override { registry_->RegisterEnable(); }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&RegisterEnableInputCommand::registry_);
    }

private:
    IInputDisableRegistry* registry_ = nullptr;
};

// Adds one disable, to be matched by one RegisterEnableInputCommand.
class RegisterDisableInputCommand : public LockableCommand {
public:
    void Execute() override { registry_->RegisterDisable(); }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&RegisterDisableInputCommand::registry_);
    }

private:
    IInputDisableRegistry* registry_ = nullptr;
};

// Switches the provider directly, past the registry's count.
class EnableInputCommand : public LockableCommand {
public:
    void Execute() override { provider_->Enable(); }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&EnableInputCommand::provider_);
    }

private:
    IInputProvider* provider_ = nullptr;
};

// Leaves the registry's count untouched, so a registered enable that finds the count at zero
// switches input back on.
class DisableInputCommand : public LockableCommand {
public:
    void Execute() override { provider_->Disable(); }
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&DisableInputCommand::provider_);
    }

private:
    IInputProvider* provider_ = nullptr;
};

// After an advert the touch screen may think a finger is still down; forget every press.
class ResetInputDevicesCommand : public LockableCommand {
public:
    void Execute() override;
};

}  // namespace game
