/*
 * Fills a fixed set of placement slots and shows their content when the game asks. Init starts a
 * coroutine that waits a limited time for the connection, then creates and requests the empty
 * slots. Most showings pass through ShowPlacement, which fails quietly towards the player, while
 * ShowOfferWall makes similar checks but explains a refusal with a floating text. SDK callbacks
 * mainly leave their latest message in _output, and content that has been shown is requested
 * again.
 */
#include "app/bridges/OfferwallPlacement.h"

#include "app/bridges/BridgeUi.h"
#include "app/bridges/OfferwallManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/sdk/IOfferwall.h"
#include "platform/sdk/IOfferwallPlacement.h"
#include "platform/sdk/Sdk.h"

namespace Orvex::App {

namespace {

// Field names the slot in log and status messages; Name is what CreatePlacement receives. Slot
// NotEnoughDia logs as "NotEnoughDiaPlacement" but is created as "NotEnoughGem". Rows are found by
// slot number, so a new Slot value needs its row at the same position.
struct PlacementName {
    const char* Field;
    const char* Name;
};

// In slot order.
constexpr PlacementName Names[] = {
    {"topPlacement", "top"},
    {"EnterShopPlacement", "EnterShop"},
    {"NotEnoughDiaPlacement", "NotEnoughGem"},
    {"NotEnoughGoldPlacement", "NotEnoughCoin"},
    {"MatchLosePlacement", "MatchLose"},
    {"MatchWinPlacement", "MatchWin"},
    {"EndTutorialPlacement", "EndTutorial"},
    {"offerwallPlacement", "offerwall_unit"},
};

constexpr const char* NoMoreViews =
    "광고 감상 횟수가 소진되었습니다. \r\n익일 횟수 리셋 후 이용이 가능합니다.";
constexpr const char* NoContent = "호출 가능한 광고 컨텐츠가 없습니다. 잠시후 다시 시도하세요.";

platform::sdk::IOfferwall& OfferwallSdk() {
    return platform::sdk::Sdk::Offerwall();
}

}  // namespace

// _isInit starts true and means the listener is still to be set. Later calls, made when a slot is
// found empty, go straight to another preload.
void OfferwallPlacement::Init() {
    try {
        if (_isInit) {
            _isInit = false;
            OfferwallSdk().SetListener(this);
        }
        StartCoroutine(PreloadPlacement());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("Offerwall placements not initialised: ") + e.what());
    }
}

platform::Routine OfferwallPlacement::PreloadPlacement() {
    // Checks the connection before each one-second wait, so a ready SDK costs no delay. After ten
    // waits the routine goes on even without a connection.
    for (int waits = PreloadWaits; waits > 0 && !OfferwallSdk().IsConnected(); --waits)
        co_await platform::WaitForSeconds{1.0f};
    for (int slot = 0; slot < SlotCount; ++slot) {
        // Repeated Init calls can leave several of these routines waiting; a slot that one has
        // filled is kept by the next.
        if (_placements[slot])
            continue;
        _placements[slot] = OfferwallSdk().CreatePlacement(Names[slot].Name);
        // A null result leaves the slot empty, and the next attempt to show it starts a new
        // preload.
        if (_placements[slot])
            _placements[slot]->RequestContent();
    }
}

// Returns true just when ShowContent was called. The order matters: connection first, then the
// slot's existence, since the content checks go through its pointer.
bool OfferwallPlacement::ShowPlacement(Slot slot) {
    if (!OfferwallSdk().IsConnected()) {
        OfferwallManager::CheckOfferwall();
        return false;
    }
    const auto& placement = _placements[slot];
    if (!placement) {
        if (slot == Top || slot == NotEnoughDia)
            Flint::FlintLog::LogError(std::string(Names[slot].Field) + " is missing");
        // The preload serves a later call; this showing is not resumed when the slot is filled.
        Init();
        return false;
    }
    if (!placement->IsContentAvailable())
        return false;
    if (placement->IsContentReady()) {
        placement->ShowContent();
        return true;
    }
    // Available but not yet ready. MatchLose, for example, leaves "MatchLosePlacement not ready to
    // show." in _output without a log line; MatchWin also logs it.
    if (slot != EnterShop && slot != Offerwall) {
        _output = std::string(Names[slot].Field) + " not ready to show.";
        if (slot == MatchWin)
            Flint::FlintLog::LogError(_output);
    }
    return false;
}

void OfferwallPlacement::ShowEnterShop() {
    platform::WeakRef<OfferwallPlacement> self(this);
    // The lambda captures nothing and takes the reference as a parameter: parameters are kept in
    // the coroutine's frame, while captures would die with the temporary lambda. The weak
    // reference covers an owner destroyed during the one-frame wait.
    StartCoroutine([](platform::WeakRef<OfferwallPlacement> me) -> platform::Routine {
        co_await platform::NextFrame{};
        if (auto* placement = me.Get())
            placement->ShowPlacement(EnterShop);
    }(self));
}

void OfferwallPlacement::ShowOfferWall() {
    if (!OfferwallSdk().IsConnected()) {
        OfferwallManager::CheckOfferwall();
        return;
    }
    const auto& placement = _placements[Offerwall];
    if (!placement) {
        Init();
        return;
    }
    // No available content is told to the player as used-up views; available but unready content
    // gets the NoContent text below.
    if (!placement->IsContentAvailable()) {
        BridgeUi::FloatText(NoMoreViews);
        return;
    }
    if (placement->IsContentReady()) {
        placement->ShowContent();
        return;
    }
    // Asks again now, so that a later tap may find the content ready.
    placement->RequestContent();
    _output = " offerwallPlacement IsContentReady false";
    BridgeUi::FloatText(NoContent);
}

// A request can succeed and still bring no content; the flag separates the two messages.
void OfferwallPlacement::OnRequestSucceeded(platform::sdk::IOfferwallPlacement& placement,
                                            bool contentAvailable) {
    _output =
        std::string(contentAvailable ? "Content available for " : "No content available for ") +
        placement.Name();
}

void OfferwallPlacement::OnRequestFailed(platform::sdk::IOfferwallPlacement& placement,
                                         const std::string& error) {
    _output = "Request for " + placement.Name() + " has failed because: " + error;
}

void OfferwallPlacement::OnContentReady(platform::sdk::IOfferwallPlacement& placement) {
    Flint::FlintLog::LogError("Offerwall content ready: " + placement.Name());
    _output = "HandlePlacementContentReady";
}

void OfferwallPlacement::OnContentShown(platform::sdk::IOfferwallPlacement& placement) {
    // A showing uses up the content, so the next one is requested at once.
    placement.RequestContent();
}

void OfferwallPlacement::OnCurrencyAwarded(const std::string& currency, std::int64_t balance) {
    _output = "Awarded Currency -- " + currency + " Balance: " + std::to_string(balance);
}
void OfferwallPlacement::OnCurrencyBalance(const std::string& currency, std::int64_t balance) {
    _output = currency + " Balance: " + std::to_string(balance);
}
void OfferwallPlacement::OnCurrencySpent(const std::string& currency, std::int64_t balance) {
    _output = currency + " Balance: " + std::to_string(balance);
}
void OfferwallPlacement::OnCurrencyEarned(const std::string& currency, std::int64_t amount) {
    _output = currency + " Earned: " + std::to_string(amount);
    // Beyond the status text, earnings also make the SDK show its own alert.
    OfferwallSdk().ShowEarnedCurrencyAlert();
}

void OfferwallPlacement::OnDisable() {
    // Takes this object's pointer away from the SDK, so callbacks do not reach it once disabled.
    OfferwallSdk().SetListener(nullptr);
}

void OfferwallPlacement::OnDestroy() {
    OnDisable();
}

}  // namespace Orvex::App
