// GameLogManager: the one place game code reports player events for marketing and attribution; each
// entry point forwards to the offerwall bridge, the attribution bridge or both. No event reaches
// the analytics SDK; the entry points that would feed only it report nothing.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>

namespace Orvex::App {

class GameLogManager {
public:
    static void SetUserAccount();
    static void SetAccountLevel(int level);
    static void CreateRole(std::uint32_t rid);
    static void RigisterUserAccount();
    static void FirstSkipTutorial();
    static void LogFirstStartGame();
    static void OnFinishGuideEvent(std::uint32_t id);
    static void LogFloor(std::uint32_t floor);
    static void LogBtnBoss(std::uint32_t floor);
    static void FinishMission(bool iswin, const std::string& type, std::uint32_t index,
                              const std::string& questtype, const std::string& whyfail, bool isbest,
                              const std::string& bossname);
    static void BeginMission(const std::string& type, std::uint32_t index,
                             const std::string& questtype);
    static void StartRaid();
    static void LogStartDuel();
    static void LogStartGuildBossFight();
    static void LogCreateGuild(const std::string& guildid, const std::string& guildname);
    static void LogJoinGuild(const std::string& guildid, const std::string& guildname,
                             const std::string& rid);
    static void LogLeaveGuild(const std::string& guildid, const std::string& guildname,
                              const std::string& rid);
    static void LogOpenShop();
    // `singleDrawCount`: the local single-draw count before the caller increments it.
    static void LogSingleDraw(int singleDrawCount);
    static void LogTenDraw();
    static void LogClickFreeMonthCard();
    static void BecomeMonth();
    static void MonthSuccess();
    static void LogFreeMonthCard() {}
    static void OnChargeSuccess(const std::string& orderid, const std::string& iapName,
                                double currencyAmount, const std::string& currencyType,
                                double virtualCurrencyAmount, const std::string& paymentType,
                                int iapAmount);
    static void OnChargeCancel();
    static void OnChargeRequest(const std::string&, const std::string&, double, const std::string&,
                                double, const std::string&) {}
    static void OnPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency);
    static void TDGetReward(const std::string& reason, std::int64_t preCount, std::int64_t count);
    static void LogUseGold(std::int64_t) {}
    static void LogGetGold(std::int64_t) {}
    static void SwitchLog(bool isOn);
    static void OpenAnalytics(bool) {}
    static void OnEvent(const std::string&, const std::map<std::string, std::any>&) {}
    static void OnGetMissionEvent(std::uint32_t) {}
    static void OnFinishMissionEvent(std::uint32_t) {}
    static void OnUpgradeBuildingEvent(std::uint32_t) {}
    static void OnUnLockSystemEvent(std::int32_t) {}
    static void OnCheckBuildingEvent(std::uint32_t) {}
    static void BeginDailyTaskMission() {}
    static void FinishTaskMission(bool, const std::string&, std::uint32_t, const std::string&,
                                  const std::string&) {}
    static void LogResourceCheck();
    static void LogResourceStart();
    static void LogResourceEnd();

    // Installs the facade and the partner SDKs as the start-up seams.
    static void Install();
};

}  // namespace Orvex::App
