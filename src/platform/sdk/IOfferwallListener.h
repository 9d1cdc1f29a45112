// What the offerwall SDK reports: placement requests and showings, action requests (purchase or reward
// requests the game answers by calling `complete`) and currency events. All on the main thread; the
// defaults do nothing (an action request is completed at once).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/OfferwallActionKind.h"

namespace platform::sdk {

class IOfferwallPlacement;

class IOfferwallListener {
public:
    virtual ~IOfferwallListener() = default;

    virtual void OnRequestSucceeded(IOfferwallPlacement& placement, bool contentAvailable) {
        (void)placement, (void)contentAvailable;
    }
    virtual void OnRequestFailed(IOfferwallPlacement& placement, const std::string& error) {
        (void)placement, (void)error;
    }
    virtual void OnContentReady(IOfferwallPlacement& placement) { (void)placement; }
    virtual void OnContentShown(IOfferwallPlacement& placement) { (void)placement; }
    virtual void OnContentDismissed(IOfferwallPlacement& placement) { (void)placement; }
    virtual void OnActionRequest(OfferwallActionKind kind, const std::function<void()>& complete) {
        (void)kind;
        complete();
    }
    virtual void OnCurrencyAwarded(const std::string& currency, std::int64_t balance) {
        (void)currency, (void)balance;
    }
    virtual void OnCurrencyBalance(const std::string& currency, std::int64_t balance) {
        (void)currency, (void)balance;
    }
    virtual void OnCurrencySpent(const std::string& currency, std::int64_t balance) {
        (void)currency, (void)balance;
    }
    virtual void OnCurrencyEarned(const std::string& currency, std::int64_t amount) {
        (void)currency, (void)amount;
    }
};

}  // namespace platform::sdk
