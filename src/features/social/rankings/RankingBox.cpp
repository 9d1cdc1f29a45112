/*
 * Fills one ranking row from a server record, for a player through SetContents or for a guild
 * through SetGuildContents. Both first make sure the widgets have been looked up, then set the
 * place through ShowRanking and write the picture and texts. A player's avatar also becomes a
 * button that leads through ShowPlayer to the player's card. Table lookups that throw are logged
 * and give an empty text, so an odd level or experience value doesn't stop the rest of the row.
 */
#include "features/social/rankings/RankingBox.h"

#include <exception>
#include <string>

#include "DataStructs/SimpleUserData.pb.h"
#include "DataStructs/UserData.pb.h"
#include "battle/flow/GameManager.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "features/social/friends/FriendInfoMenuLogic.h"
#include "features/social/friends/FriendRequests.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Encounters {
namespace {

using platform::ui::UiLabel;
using platform::ui::UiSprite;

void Show(platform::ui::UiWidget* widget, bool shown) {
    if (widget != nullptr)
        widget->GetGameObject()->SetActive(shown);
}

// The profession title of a promotion level's internal stage; empty when the table lacks either.
std::string Profession(std::uint32_t level, std::int32_t internalLevel) {
    const auto promotions = Config::PromotionConfigTable::Instance();
    if (!promotions)
        return {};
    try {
        // Two steps that may both throw: the level picks the promotion, then internalLevel picks
        // the stage within it.
        const auto& stage = promotions->GetPromotionConfigByLevel(level);
        return promotions->GetInternalStage(stage, internalLevel).profession();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("ranking row: ") + e.what());
        return {};
    }
}

std::string RankWithin(std::uint32_t level, double exp) {
    const auto levels = Config::HeroUpgradeTable::Instance();
    if (!levels)
        return {};
    try {
        // The rank depends on the level together with the total experience. An exception ends here
        // as a warning and a blank label, not in the code that fills the list.
        return std::to_string(levels->GetRankByTotalExp(level, exp));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("ranking row: ") + e.what());
        return {};
    }
}

void OpenCard(std::uint32_t id) {
    // Without a UI manager nothing opens. The id is captured by value because the card is filled
    // in a callback, where it may also be null.
    if (auto* base = UI::UIManager::BaseInstance())
        base->popMenu<Friends::FriendInfoMenuLogic>("FriendInfo",
                                                    [id](Friends::FriendInfoMenuLogic* card) {
                                                        if (card != nullptr)
                                                            card->Init(id, 0);
                                                    });
}

}  // namespace

void RankingBox::Awake() {
    FindWidgets();
}

void RankingBox::FindWidgets() {
    // Runs its lookups once. Awake calls it, and so do both fill methods, so a row can be filled
    // before it has woken. A part missing at the first call stays null, as it isn't searched for
    // again.
    if (_found)
        return;
    _found = true;
    platform::GameObject* root = GetGameObject();
    Crown = UI::PartAt<UiSprite>(root, "Crown");
    Avatar = UI::PartAt<UiSprite>(root, "Avatar");
    LevelIcon = UI::PartAt<UiSprite>(root, "LevelIcon");
    PVPLevelIcon = UI::PartAt<UiSprite>(root, "PVPLevelIcon");
    BG = UI::PartAt<UiSprite>(root, "BG");
    Ranking = UI::PartAt<UiLabel>(root, "Ranking");
    Name = UI::PartAt<UiLabel>(root, "Name");
    Rank = UI::PartAt<UiLabel>(root, "Rank");
    CombatPoint = UI::PartAt<UiLabel>(root, "CombatPoint");
    Promotion = UI::PartAt<UiLabel>(root, "Promotion");
    PVPPoint = UI::PartAt<UiLabel>(root, "PVPPoint");
    PVPGroup = UI::PartAt<UiLabel>(root, "PVPGroup");
    GuildName = UI::PartAt<UiLabel>(root, "GuildName");
    FloorProgress = UI::PartAt<UiLabel>(root, "FloorProgress");
    Level = UI::PartAt<UiLabel>(root, "Level");
    GuildActivity = UI::PartAt<UiLabel>(root, "GuildActivity");
    GuildMemberCount = UI::PartAt<UiLabel>(root, "GuildMemberCount");
}

void RankingBox::ShowRanking(std::int32_t ranking) {
    // Crown and number take each other's place, so a row that lacks either one is left as it is.
    if (Ranking == nullptr || Crown == nullptr)
        return;
    // Places 1 to 3 show a crown and others a text: 2 gives the sprite "ranking_2", 17 gives "17",
    // and 0 gives the unranked text. Both widgets are switched each time, so a row that moves from
    // 2 to 17 loses its crown.
    const bool crown = ranking >= 1 && ranking <= 3;
    Show(Crown, crown);
    Show(Ranking, !crown);
    if (crown)
        Crown->SetSpriteName("ranking_" + std::to_string(ranking));
    else if (ranking == 0)
        Ranking->SetText(UI::TranslationManager::GetTransResultById(kUnrankedText));
    else
        Ranking->SetText(std::to_string(ranking));
}

void RankingBox::SetContents(std::int32_t ranking, const Data::SimpleUserData& simpleUserData) {
    FindWidgets();
    ShowRanking(ranking);
    const Data::SimpleUserData& d = simpleUserData;
    if (Avatar != nullptr) {
        Avatar->SetSpriteName(d.avatar());
        // Copied out of the record, since the click comes long after this call and the reference
        // may no longer be valid.
        const std::uint32_t id = d.id();
        // Replaces the handler instead of adding one, so a row filled again opens only the card of
        // the player it now shows.
        platform::ui::UiEventListener::Get(Avatar->GetGameObject())
            ->onClick.Replace([id](platform::GameObject*) { ShowPlayer(id); });
    }
    if (LevelIcon != nullptr)
        LevelIcon->SetSpriteName("lv" + std::to_string(d.level()));
    // Names are free text, so markup in them is escaped and appears as written instead of styling
    // the label.
    UI::SetText(Name, UI::NewUIText::EscapeMarkup(d.name()));
    UI::SetText(CombatPoint, std::to_string(d.combatpoint()));
    // The widget is checked before the table is asked, so a row without this label skips the
    // lookup and a possible warning. Promotion below works the same way.
    if (Rank != nullptr)
        Rank->SetText(RankWithin(d.level(), d.exp()));
    UI::SetText(Level, std::to_string(d.level()));
    if (Promotion != nullptr)
        Promotion->SetText(Profession(d.level(), d.internallevel()));
    UI::SetText(GuildName, UI::NewUIText::EscapeMarkup(d.guildname()));
    UI::SetText(FloorProgress, std::to_string(d.floor()));
}

void RankingBox::SetGuildContents(std::int32_t ranking, const Data::GuildProto& guildData) {
    FindWidgets();
    ShowRanking(ranking);
    if (Avatar != nullptr) {
        Avatar->SetSpriteName(guildData.avatar());
        // A guild's emblem is a picture: no card opens from it, so no finger takes it for a
        // button.
        if (auto* collider = Avatar->GetGameObject()->GetComponent<platform::ui::UiCollider>())
            collider->SetEnabled(false);
    }
    UI::SetText(GuildName, UI::NewUIText::EscapeMarkup(guildData.name()));
    // A guild's level carries a translated word in front, while a player's row shows the bare
    // number.
    UI::SetText(Level, UI::TranslationManager::GetTransResultById(kLevelText) + " " +
                           std::to_string(guildData.level()));
    UI::SetText(GuildActivity, std::to_string(guildData.active()));
    // Members against capacity: 18 current with room for 30 reads "18/30".
    UI::SetText(GuildMemberCount,
                std::to_string(guildData.current()) + "/" + std::to_string(guildData.content()));
}

void RankingBox::ShowPlayer(std::uint32_t id) {
    // A friend's card opens at once, without a request. For others a summary is fetched first, and
    // the card opens only if one comes back; otherwise a floating notice appears.
    if (Data::GameManager::AllFriendData().contains(id)) {
        OpenCard(id);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    // The callback captures the id alone, so it doesn't matter if the clicked row is gone or
    // refilled when the reply comes.
    Friends::GetOnePlayerSimpleData(*rest, id, [id](const Data::SimpleUserData* summary) {
        if (summary != nullptr)
            OpenCard(id);
        else
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kNetworkText));
    });
}

}  // namespace Orvex::Encounters
