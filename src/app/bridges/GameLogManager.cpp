#include "app/bridges/GameLogManager.h"

#include "app/AppSeams.h"
#include "app/bridges/AttributionManager.h"
#include "app/bridges/OfferwallManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"

namespace Orvex::App {

namespace {

// The facade and the partner SDKs as start-up, logout and the work after login reach them.
class BridgeSeams final : public IGameLog, public IPartnerSdks {
public:
    void OpenAnalytics(bool open) override { GameLogManager::OpenAnalytics(open); }
    void LogFirstStartGame() override { GameLogManager::LogFirstStartGame(); }
    void BeginDailyTaskMission() override { GameLogManager::BeginDailyTaskMission(); }
    void SetAccountLevel(std::int32_t level) override { GameLogManager::SetAccountLevel(level); }
    void LogJoinGuild(const std::string& guildId, const std::string& name,
                      const std::string& playerId) override {
        GameLogManager::LogJoinGuild(guildId, name, playerId);
    }
    void LogLeaveGuild(const std::string& guildId, const std::string& name,
                       const std::string& playerId) override {
        GameLogManager::LogLeaveGuild(guildId, name, playerId);
    }
    void OpenOfferwall(bool open) override { OfferwallManager::OpenOfferwall(open); }
    platform::Routine LoadAttributionReceiver(platform::GameObject* root) override {
        platform::GameObject::Create(AttributionManager::CallbackObjectName, root);
        co_return;
    }
    void OpenAttribution(bool open) override { AttributionManager::OpenAttribution(open); }
};

template <class Call>
void Logged(const char* what, Call call) {
    try {
        call();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string(what) + ": " + e.what());
    }
}

}  // namespace

void GameLogManager::Install() {
    static BridgeSeams seams;
    AppSeams::Current().GameLog = &seams;
    AppSeams::Current().PartnerSdks = &seams;
}

void GameLogManager::SetUserAccount() {
    OfferwallManager::SetUserAccount();
    AttributionManager::SetUserAccount();
}
void GameLogManager::SetAccountLevel(int level) {
    OfferwallManager::SetAccountLevel(level);
    AttributionManager::SetAccountLevel(level);
}
void GameLogManager::CreateRole(std::uint32_t rid) {
    OfferwallManager::TrackCreateRole();
    AttributionManager::TrackCreateRole(rid);
}
void GameLogManager::RigisterUserAccount() {
    OfferwallManager::Tracksign_up_rid();
}
void GameLogManager::FirstSkipTutorial() {
    OfferwallManager::TrackTutorialSkip();
}
void GameLogManager::LogFirstStartGame() {
    OfferwallManager::TrackEndResource();
    AttributionManager::TrackEndResource();
}
void GameLogManager::OnFinishGuideEvent(std::uint32_t id) {
    OfferwallManager::LogFinishGuide(id);
    AttributionManager::LogFinishGuide(id);
}
void GameLogManager::LogFloor(std::uint32_t floor) {
    OfferwallManager::LogFloor(floor);
}
void GameLogManager::LogBtnBoss(std::uint32_t floor) {
    OfferwallManager::LogBtnBoss(floor);
}

void GameLogManager::FinishMission(bool iswin, const std::string& type, std::uint32_t index,
                                   const std::string&, const std::string&, bool isbest,
                                   const std::string& bossname) {
    Logged("FinishMission", [&] {
        if (iswin && type == "03")
            OfferwallManager::TrackMonster(std::to_string(index % 3), bossname);
        if (type == "01")
            OfferwallManager::CheckOfferwall();
        if (iswin && type == "07" && isbest) {
            AttributionManager::TrackTowerBoss(index);
        } else if (iswin && type == "05") {
            AttributionManager::TrackTrial(index);
        } else if (iswin && type == "01") {
            AttributionManager::TrackUlmarchBoss(index);
        }
    });
}

void GameLogManager::BeginMission(const std::string&, std::uint32_t, const std::string&) {}

void GameLogManager::StartRaid() {
    OfferwallManager::TrackRaid();
}
void GameLogManager::LogStartDuel() {
    OfferwallManager::Track1vs1();
    AttributionManager::Track1vs1();
}
void GameLogManager::LogStartGuildBossFight() {
    OfferwallManager::TrackCoop();
    AttributionManager::TrackCoop();
}
void GameLogManager::LogCreateGuild(const std::string& guildid, const std::string& guildname) {
    OfferwallManager::TrackGuildMake();
    AttributionManager::TrackGuildMake(guildid, guildname);
}
void GameLogManager::LogJoinGuild(const std::string& guildid, const std::string& guildname,
                                  const std::string& rid) {
    AttributionManager::TrackJoinGuild(guildid, guildname, rid);
    OfferwallManager::TrackEvent("guild-in", "guild");
}
void GameLogManager::LogLeaveGuild(const std::string& guildid, const std::string& guildname,
                                   const std::string& rid) {
    AttributionManager::TrackLeaveGuild(guildid, guildname, rid);
}
void GameLogManager::LogOpenShop() {
    OfferwallManager::TrackOpen_Shop();
    AttributionManager::TrackOpen_Shop();
}
void GameLogManager::LogSingleDraw(int singleDrawCount) {
    OfferwallManager::LogSingleDraw(singleDrawCount);
}
void GameLogManager::LogTenDraw() {
    OfferwallManager::TrackTenDraw();
}
void GameLogManager::LogClickFreeMonthCard() {
    OfferwallManager::TrackClickFreeMonthCard();
}
void GameLogManager::BecomeMonth() {
    OfferwallManager::BecomeMonth();
    AttributionManager::BecomeMonth();
}
void GameLogManager::MonthSuccess() {
    OfferwallManager::MonthSuccess();
    AttributionManager::MonthSuccess();
}
void GameLogManager::OnChargeSuccess(const std::string& orderid, const std::string& iapName,
                                     double currencyAmount, const std::string& currencyType,
                                     double virtualCurrencyAmount, const std::string& paymentType,
                                     int iapAmount) {
    OfferwallManager::OnChargeSuccess(orderid, iapName, currencyAmount, virtualCurrencyAmount,
                                      paymentType, iapAmount, currencyType);
    AttributionManager::OnChargeSuccess(orderid, iapName, currencyAmount);
}
void GameLogManager::OnChargeCancel() {
    OfferwallManager::OnChargeCancel();
    AttributionManager::OnChargeCancel();
}
void GameLogManager::OnPurchase(const std::string& item, int itemNumber,
                                double priceInVirtualCurrency) {
    if (priceInVirtualCurrency > 0)
        OfferwallManager::OnPurchase(item, itemNumber, priceInVirtualCurrency);
}
void GameLogManager::TDGetReward(const std::string&, std::int64_t preCount, std::int64_t count) {
    OfferwallManager::GetDiamond(preCount, count);
}
void GameLogManager::SwitchLog(bool isOn) {
    Logged("SwitchLog", [isOn] {
        OfferwallManager::SwitchOfferwall(isOn);
        AttributionManager::SwitchAttribution(isOn);
    });
}
void GameLogManager::LogResourceCheck() {
    OfferwallManager::TrackResource_Check();
}
void GameLogManager::LogResourceStart() {
    OfferwallManager::TrackResource_DL_start();
}
void GameLogManager::LogResourceEnd() {
    OfferwallManager::TrackResource_DL_End();
}

}  // namespace Orvex::App
