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
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"

namespace Orvex::Encounters {
namespace {

using platform::ui::UiLabel;
using platform::ui::UiSprite;

template <class T>
T* Widget(platform::GameObject* root, const char* name) {
    platform::GameObject* child = root->Find(name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

void Write(UiLabel* label, const std::string& text) {
    if (label != nullptr)
        label->SetText(text);
}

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
        return std::to_string(levels->GetRankByTotalExp(level, exp));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("ranking row: ") + e.what());
        return {};
    }
}

void OpenCard(std::uint32_t id) {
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
    if (_found)
        return;
    _found = true;
    platform::GameObject* root = GetGameObject();
    Crown = Widget<UiSprite>(root, "Crown");
    Avatar = Widget<UiSprite>(root, "Avatar");
    LevelIcon = Widget<UiSprite>(root, "LevelIcon");
    PVPLevelIcon = Widget<UiSprite>(root, "PVPLevelIcon");
    BG = Widget<UiSprite>(root, "BG");
    Ranking = Widget<UiLabel>(root, "Ranking");
    Name = Widget<UiLabel>(root, "Name");
    Rank = Widget<UiLabel>(root, "Rank");
    CombatPoint = Widget<UiLabel>(root, "CombatPoint");
    Promotion = Widget<UiLabel>(root, "Promotion");
    PVPPoint = Widget<UiLabel>(root, "PVPPoint");
    PVPGroup = Widget<UiLabel>(root, "PVPGroup");
    GuildName = Widget<UiLabel>(root, "GuildName");
    FloorProgress = Widget<UiLabel>(root, "FloorProgress");
    Level = Widget<UiLabel>(root, "Level");
    GuildActivity = Widget<UiLabel>(root, "GuildActivity");
    GuildMemberCount = Widget<UiLabel>(root, "GuildMemberCount");
}

void RankingBox::ShowRanking(std::int32_t ranking) {
    if (Ranking == nullptr || Crown == nullptr)
        return;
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
        const std::uint32_t id = d.id();
        platform::ui::UiEventListener::Get(Avatar->GetGameObject())
            ->onClick.Replace([id](platform::GameObject*) { ShowPlayer(id); });
    }
    if (LevelIcon != nullptr)
        LevelIcon->SetSpriteName("lv" + std::to_string(d.level()));
    Write(Name, UI::NewUIText::EscapeMarkup(d.name()));
    Write(CombatPoint, std::to_string(d.combatpoint()));
    if (Rank != nullptr)
        Rank->SetText(RankWithin(d.level(), d.exp()));
    Write(Level, std::to_string(d.level()));
    if (Promotion != nullptr)
        Promotion->SetText(Profession(d.level(), d.internallevel()));
    Write(GuildName, UI::NewUIText::EscapeMarkup(d.guildname()));
    Write(FloorProgress, std::to_string(d.floor()));
}

void RankingBox::SetGuildContents(std::int32_t ranking, const Data::GuildProto& guildData) {
    FindWidgets();
    ShowRanking(ranking);
    if (Avatar != nullptr)
        Avatar->SetSpriteName(guildData.avatar());
    Write(GuildName, UI::NewUIText::EscapeMarkup(guildData.name()));
    Write(Level, UI::TranslationManager::GetTransResultById(kLevelText) + " " +
                     std::to_string(guildData.level()));
    Write(GuildActivity, std::to_string(guildData.active()));
    Write(GuildMemberCount,
          std::to_string(guildData.current()) + "/" + std::to_string(guildData.content()));
}

void RankingBox::ShowPlayer(std::uint32_t id) {
    if (Data::GameManager::AllFriendData().contains(id)) {
        OpenCard(id);
        return;
    }
    auto* rest = Net::OXRestClient::Instance();
    if (rest == nullptr)
        return;
    Friends::GetOnePlayerSimpleData(*rest, id, [id](const Data::SimpleUserData* summary) {
        if (summary != nullptr)
            OpenCard(id);
        else
            UI::KZExtensions::PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kNetworkText));
    });
}

}  // namespace Orvex::Encounters
