// What the player state calls in the app layer: the role report reaches the channel SDK bridge, the
// analytics calls the game-log facade, a logout the app, the server's check-update push the
// hot-update manager, the reward lists, box hints, bars and the failure notice the menu framework's
// pop-ups, the friend pushes the socket facade. Entries not overridden here keep the player
// state's stand-ins (logged once, dropped).
#pragma once

#include "state/updates/StateTargets.h"

namespace Orvex::App {

class AppStateTargets : public Orvex::Data::StateTargets {
public:
    void UpdateRole(const platform::sdk::RoleInfo& role) override;
    void SetAccountLevel(std::int32_t level) override;
    void LogUseGold(std::int64_t amount) override;
    void LogGetGold(std::int64_t amount) override;
    void TDGetReward(const std::string& source, std::int64_t previousDiamond) override;
    void LogJoinGuild(const std::string& guildId, const std::string& name,
                      const std::string& playerId) override;
    void LogLeaveGuild(const std::string& guildId, const std::string& name,
                       const std::string& playerId) override;
    void OnChargeSuccess(const std::string& orderId, const std::string& purchaseId,
                         std::int32_t amount, const std::string& currency,
                         std::int32_t virtualAmount, const std::string& paymentType,
                         std::int32_t count) override;
    void MonthSuccess() override;
    void LogFreeMonthCard() override;
    void BecomeMonth() override;
    void Logout() override;
    void SetCaptureLogMask(std::uint32_t mask) override;
    void ShowDebugInfo(const std::string& method) override;
    void AddLocalNotification(const std::string& title, const std::string& content,
                              platform::DateTime time, bool repeat) override;
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t titleId) override;
    void PopRewardLists(
        const std::vector<Orvex::Data::ItemProto>* items,
        const std::vector<Orvex::Data::SupporterProto>* supporters,
        const std::vector<Orvex::Data::SuperfluousSupporterProto>* superfluousSupporters,
        const std::vector<Orvex::Data::SupporterArtifactProto>* supporterArtifacts,
        const std::vector<Orvex::Data::FashionProto>* fashions, std::int32_t titleId) override;
    void PopRewardBox(std::uint32_t itemId, std::int64_t count) override;
    void StartHotUpdateCheck() override;
    void PopFloatingBar(const std::string& text) override;
    void PopFloatingTitleBar(const std::string& title, const std::string& text) override;
    void ShowNetConnectionFailed(const std::string& text, std::function<void()> onConfirm) override;

    void ReceiveAnnouncement(std::uint8_t command,
                             const Orvex::Message::AnnouncementMsg& msg) override;
    // The announcement feature's receiver of pushes 13, 24 and 25; unset logs them as not installed.
    static inline std::function<void(std::uint8_t, const Orvex::Message::AnnouncementMsg&)>
        Announcements;

    // Makes these the player state's targets.
    static void Install();
};

}  // namespace Orvex::App
