/*
 * Carries the player state's outgoing calls to the app's own services. Analytics calls go to the
 * static GameLogManager, pop-ups to KZExtensions and WhetherMenu, and the rest to managers that
 * may not exist yet. Where a target is looked up at run time, each call checks for it and falls
 * back to the base StateTargets version when it is absent. Install has to run before the player
 * state reaches any of this.
 */
#include "app/bridges/AppStateTargets.h"

#include <memory>
#include <utility>

#include "DataStructs/UserData.pb.h"
#include "app/AppManager.h"
#include "app/AppSeams.h"
#include "app/QDHotUpdateManager.h"
#include "app/bridges/GameLogManager.h"
#include "app/bridges/NotificationManager.h"
#include "app/bridges/SDKEventHandler.h"
#include "framework/SeamRegistry.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/WhetherMenu.h"

namespace Orvex::App {

void AppStateTargets::UpdateRole(const platform::sdk::RoleInfo& role) {
    // The bridge is looked up at each call rather than stored, so a role reported early takes the
    // base path and later ones reach the SDK.
    if (SDKEventHandler* sdk = SDKEventHandler::Instance())
        sdk->UpdateRole(role);
    else
        StateTargets::UpdateRole(role);
}

void AppStateTargets::SetAccountLevel(std::int32_t level) {
    GameLogManager::SetAccountLevel(level);
}
void AppStateTargets::LogUseGold(std::int64_t amount) {
    GameLogManager::LogUseGold(amount);
}
void AppStateTargets::LogGetGold(std::int64_t amount) {
    GameLogManager::LogGetGold(amount);
}
void AppStateTargets::TDGetReward(const std::string& source, std::int64_t previousDiamond) {
    // -1: the gain is read from the store, which holds the new count by now.
    GameLogManager::TDGetReward(source, previousDiamond, -1);
}
// All three arguments are strings, so a swapped order would still compile; guild id, guild name,
// player id is the order kept through to the log facade.
void AppStateTargets::LogJoinGuild(const std::string& guildId, const std::string& name,
                                   const std::string& playerId) {
    GameLogManager::LogJoinGuild(guildId, name, playerId);
}
void AppStateTargets::LogLeaveGuild(const std::string& guildId, const std::string& name,
                                    const std::string& playerId) {
    GameLogManager::LogLeaveGuild(guildId, name, playerId);
}
// amount and virtualAmount are both 32-bit integers and convert silently into one another, so
// their places must match GameLogManager's parameters.
void AppStateTargets::OnChargeSuccess(const std::string& orderId, const std::string& purchaseId,
                                      std::int32_t amount, const std::string& currency,
                                      std::int32_t virtualAmount, const std::string& paymentType,
                                      std::int32_t count) {
    GameLogManager::OnChargeSuccess(orderId, purchaseId, amount, currency, virtualAmount,
                                    paymentType, count);
}
void AppStateTargets::MonthSuccess() {
    GameLogManager::MonthSuccess();
}
void AppStateTargets::LogFreeMonthCard() {
    GameLogManager::LogFreeMonthCard();
}
void AppStateTargets::BecomeMonth() {
    GameLogManager::BecomeMonth();
}

// The base version runs only when there is no AppManager; the two never both run for one logout.
void AppStateTargets::Logout() {
    if (AppManager* app = AppManager::Instance())
        app->Logout();
    else
        StateTargets::Logout();
}

// The mask is stored on the AppManager itself, so one that arrives before the manager exists is
// handed to the base version and not kept here.
void AppStateTargets::SetCaptureLogMask(std::uint32_t mask) {
    if (AppManager* app = AppManager::Instance())
        app->CaptureLogMask = mask;
    else
        StateTargets::SetCaptureLogMask(mask);
}

void AppStateTargets::ShowDebugInfo(const std::string& method) {
    if (auto* diagnostics = AppSeams::Current().Diagnostics)
        diagnostics->ExeMethod(method);
    else
        StateTargets::ShowDebugInfo(method);
}

void AppStateTargets::AddLocalNotification(const std::string& title, const std::string& content,
                                           platform::DateTime time, bool repeat) {
    NotificationManager::AddLocalNotification(title, content, time, repeat);
}

// The title comes in as a translation id and is turned into text at the moment of the call, so it
// follows the language in use then.
void AppStateTargets::PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                                std::int32_t titleId) {
    Orvex::UI::KZExtensions::PopReward(Orvex::UI::TranslationManager::GetTransResultById(titleId),
                                       items);
}

// The lists are handed on as the pointers received, without copying or checking, so they must stay
// alive for the length of the call.
void AppStateTargets::PopRewardLists(
    const std::vector<Orvex::Data::ItemProto>* items,
    const std::vector<Orvex::Data::SupporterProto>* supporters,
    const std::vector<Orvex::Data::SuperfluousSupporterProto>* superfluousSupporters,
    const std::vector<Orvex::Data::SupporterArtifactProto>* supporterArtifacts,
    const std::vector<Orvex::Data::FashionProto>* fashions, std::int32_t titleId) {
    Orvex::UI::KZExtensions::PopReward(Orvex::UI::TranslationManager::GetTransResultById(titleId),
                                       items, supporters, superfluousSupporters, supporterArtifacts,
                                       fashions);
}

// Wraps the id and count in a temporary item message, because the box takes an item. Item 7 with
// count 3 becomes a message with id 7 and count 3, and 7 is passed once more as the second
// argument.
void AppStateTargets::PopRewardBox(std::uint32_t itemId, std::int64_t count) {
    Orvex::Data::ItemProto item;
    item.set_id(itemId);
    item.set_count(count);
    Orvex::UI::KZExtensions::PopRewardBox(item, itemId);  // the item id is the hint's type
}

void AppStateTargets::StartHotUpdateCheck() {
    if (QDHotUpdateManager* manager = QDHotUpdateManager::Instance())
        manager->StartCheck();
    else
        StateTargets::StartHotUpdateCheck();
}

void AppStateTargets::PopFloatingBar(const std::string& text) {
    Orvex::UI::KZExtensions::PopFloatingBar(text);
}

void AppStateTargets::PopFloatingTitleBar(const std::string& title, const std::string& text) {
    Orvex::UI::KZExtensions::PopFloatingTitleBar(title, text);
}

void AppStateTargets::ShowNetConnectionFailed(const std::string& text,
                                              std::function<void()> onConfirm) {
    // The confirm dialog is used only once the global menu group exists. Before that, during early
    // start-up for example, the base version takes both the text and the callback.
    if (Orvex::UI::GlobalMenuUIGroupManager::Instance() == nullptr) {
        StateTargets::ShowNetConnectionFailed(text, std::move(onConfirm));
        // Without this return the callback would be used again below after it had been moved away.
        return;
    }
    Orvex::UI::WhetherMenu::PopNetConnectionFailed(text, std::move(onConfirm));
}

// Each call builds a fresh object and hands over shared ownership. The one piece of state,
// Announcements, is static, so a receiver set earlier survives a new Install.
void AppStateTargets::Install() {
    Orvex::Data::StateTargets::Install(std::make_shared<AppStateTargets>());
}

void AppStateTargets::ReceiveAnnouncement(std::uint8_t command,
                                          const Orvex::Message::AnnouncementMsg& msg) {
    // An empty std::function throws when called, so it is tested first and the base version takes
    // the push if no receiver is set.
    if (Announcements) {
        Announcements(command, msg);
    } else {
        StateTargets::ReceiveAnnouncement(command, msg);
    }
}

// Lists the static receiver in the seam registry under this name; the string must change along
// with the member if that is ever renamed.
ORVEX_SEAM_SLOT("AppStateTargets.Announcements", "hub", AppStateTargets::Announcements);

}  // namespace Orvex::App
