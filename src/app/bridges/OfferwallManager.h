// OfferwallManager: the bridge to the offerwall SDK: connection with privacy consent, the user's id,
// level and cohort, and the tracked events (milestones, guild, multiplayer, shop, draws, month
// card, diamond flow, store purchases). Tracked events wait for the connection and go out once.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>

#include "platform/engine/Task.h"

namespace Orvex::App {

// Gathers the offerwall's entry points as static functions, so callers need no instance and share
// one state for the whole run. The small inline trackers pair a fixed event name with a category
// and pass both to TrackEvent, leaving its value at 0 and its param1 empty. Calls with data of
// their own, such as charges, purchases, floors and draws, are declared here without a body.
// OfferwallPlacement uses CheckOfferwall when it is asked to show something and the SDK has no
// connection.
class OfferwallManager {
public:
    // Public and writable from anywhere; being an inline static, it is one variable for the whole
    // program however many sources include the header. It starts as true.
    static inline bool OfferwallSwitch = true;

    // Charge entry id to product name: "1" to "9" and "21" to "23", each "Charge" + id.
    static const std::map<std::string, std::string>& ProductIdDic();
    static const std::string& SDKKey();
    static bool Connected();
    static bool IsConnecting();
    // Tracked events waiting for the connection.
    static int PendingCount();

    static void OpenOfferwall(bool isOpen);
    static void GDPR();
    static void HandleConnectSuccess();
    static void HandleConnectFailure(const std::string& error);
    static void HandleError(const std::exception& e);
    static void SetUserAccount();
    static void SetAccountLevel(int level);
    // With the defaults, TrackTutorialComplete() arrives here as ("tutorial_complete", "tutorial",
    // 0, "").
    static void TrackEvent(const std::string& eventname, const std::string& category,
                           std::int64_t value = 0, const std::string& param1 = "");
    static platform::Task<void> WaitForConnect();
    // OfferwallPlacement calls this when a showing finds no connection, drops the result and gives
    // up that showing.
    static bool CheckOfferwall();
    static void SwitchOfferwall(bool isOn);
    static void OnChargeSuccess(const std::string& orderid, const std::string& iapName,
                                double currencyAmount, double virtualCurrencyAmount,
                                const std::string& paymentType, int iapAmount,
                                const std::string& currencyType);
    // Takes no order or product, so the caller passes on just the fact of a cancellation.
    static void OnChargeCancel();
    static void OnPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency);
    static void GetDiamond(std::int64_t preCount, std::int64_t count);
    static void LogFinishGuide(std::uint32_t guideid);
    static void LogBtnBoss(std::uint32_t floor);
    static void LogFloor(std::uint32_t floor);
    static void LogSingleDraw(int singleDrawCount);
    static void TrackMonster(const std::string& difficulty, const std::string& bossname);
    static platform::Task<void> TrackInstall();

    static void TrackTutorialComplete() { TrackEvent("tutorial_complete", "tutorial"); }
    static void TrackFirstBoss() { TrackEvent("boss-1st-start", "tutorial"); }
    // The literal is what TrackEvent receives, and the literals follow more than one pattern:
    // "boss-14th-end" here, "29thBoss" in the next one. Look an event up by its literal, not by
    // the method's name.
    static void Track14thBoss() { TrackEvent("boss-14th-end", "tutorial"); }
    static void Track29thBoss() { TrackEvent("29thBoss", "tutorial"); }
    static void Track39thBoss() { TrackEvent("39thBoss", "tutorial"); }
    static void Track57thBoss() { TrackEvent("57thBoss", "tutorial"); }
    static void Track64thBoss() { TrackEvent("64thBoss", "tutorial"); }
    static void Track70thBoss() { TrackEvent("boss-69th-end", "tutorial"); }
    static void Track120thBoss() { TrackEvent("120thBoss", "tutorial"); }
    static void Tracksign_up_rid() { TrackEvent("sign_up_rid", "tutorial"); }
    static void TrackTutorialSkip() { TrackEvent("tutorialskip", "tutorial"); }
    static void TrackCreateRole() { TrackEvent("register", "tutorial"); }
    static void StartResource() { TrackEvent("start_resource", "tutorial"); }
    static void TrackEndResource() { TrackEvent("end_resource", "tutorial"); }
    // The three Resource_ events pass an empty category, while start_resource and end_resource go
    // under "tutorial".
    static void TrackResource_Check() { TrackEvent("Resource_Check", ""); }
    static void TrackResource_DL_start() { TrackEvent("Resource_DL_start", ""); }
    static void TrackResource_DL_End() { TrackEvent("Resource_DL_End", ""); }
    static void TrackGuildMake() { TrackEvent("guildmake", "guild"); }
    // The three arguments are unnamed and unused: joins of different guilds send the same event.
    static void TrackGuildJoin(const std::string&, const std::string&, const std::string&) {
        TrackEvent("guild-in", "guild");
    }
    static void Track1vs1() { TrackEvent("1vs1", "multi"); }
    static void TrackCoop() { TrackEvent("coop", "multi"); }
    static void TrackRaid() { TrackEvent("party-battle", "multi"); }
    static void TrackOpen_Shop() { TrackEvent("open_shop", "purchase"); }
    static void TrackTenDraw() { TrackEvent("gatach ", "KPI"); }
    // The "trial" category holds three separate events: this tap, then sub-trialstart from
    // BecomeMonth and sub-start from MonthSuccess.
    static void TrackClickFreeMonthCard() { TrackEvent("sub-btntap", "trial"); }
    static void BecomeMonth() { TrackEvent("sub-trialstart", "trial"); }
    static void MonthSuccess() { TrackEvent("sub-start", "trial"); }
    static void TrackFreeMonthCard() {}

    // Back to the state of a fresh run (tests).
    static void ResetRun();
};

}  // namespace Orvex::App
