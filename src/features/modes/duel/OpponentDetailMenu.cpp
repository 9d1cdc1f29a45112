/*
 * Shows one opponent's full details in a menu opened with a shared UserData as its first
 * parameter. OnAwake looks up the widgets, Init checks the parameter and wires the close button,
 * and Fill writes the texts, sprites and cards before the base menu's Init runs. Fill also changes
 * the data it shows: supporter ranks are recomputed and written back into the opponent. Missing
 * widgets are mostly skipped, whereas an exception thrown while filling ends the opening.
 */
#include "features/modes/duel/OpponentDetailMenu.h"

#include <any>
#include <exception>
#include <string>

#include "Configs/Artifact.pb.h"
#include "Configs/Skill.pb.h"
#include "Configs/Support.pb.h"
#include "battle/flow/GameManager.h"
#include "data/gear/ArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/hero/SkillTable.h"
#include "features/hero/SkillBox.h"
#include "framework/AtlasManager.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Duel {
namespace {

using platform::GameObject;

template <class T>
void SetShown(const platform::WeakRef<T>& widget, bool shown) {
    // Acts on the whole game object that carries the widget, so anything placed beneath it is
    // shown or hidden too.
    if (T* w = widget.Get())
        w->GetGameObject()->SetActive(shown);
}

// The supporter's rank worked out again from its experience, on the opponent's copy.
void Rerank(Data::SupporterData& supporter) {
    const auto supporters = Config::SupportTable::Instance();
    const auto upgrades = Config::SupportUpgradeTable::Instance();
    // The experience needed for a rank depends on the supporter's quality, so the quality is
    // looked up first and then selects the upgrade row.
    const auto quality =
        Config::SupportTable::GetQuality(supporters->GetSupporterConfigById(supporter.ID()));
    // This overwrites the value inside the supporter itself, so whoever shares that object sees
    // the new rank as well.
    supporter.Rank()->SetValue(
        upgrades->GetRankByTotalExp(static_cast<std::uint32_t>(quality), supporter.Exp()->Value()));
}

}  // namespace

void OpponentDetailMenu::OnAwake() {
    // The base class does its own setup before the widgets are looked up.
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    Avatar = UI::PartAt<platform::ui::UiSprite>(root, "Avatar");
    Badge = UI::PartAt<platform::ui::UiSprite>(root, "Badge");
    ArtifactIcon = UI::PartAt<platform::ui::UiSprite>(root, "ArtifactIcon");
    ArtifactSkill = UI::PartAt<platform::ui::UiSprite>(root, "ArtifactSkill");
    Name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    Rank = UI::PartAt<platform::ui::UiLabel>(root, "Rank");
    Promotion = UI::PartAt<platform::ui::UiLabel>(root, "Promotion");
    CombatPoint = UI::PartAt<platform::ui::UiLabel>(root, "CombatPoint");
    ArtifactName = UI::PartAt<platform::ui::UiLabel>(root, "ArtifactName");
    ArtifactSkillName = UI::PartAt<platform::ui::UiLabel>(root, "ArtifactSkillName");
    AtfLv = UI::PartAt<platform::ui::UiLabel>(root, "AtfLv");
    // The numbering in the names differs by group: supporters and skills count from 1, assists
    // from 0. Index 0 is therefore "Supporters/1", "Assists/0" and "Skills/1", and Fill uses the
    // same offsets when reading the opponent.
    for (std::size_t i = 0; i < Supporters.size(); ++i)
        Supporters[i] = root->Find("Supporters/" + std::to_string(i + 1));
    for (std::size_t i = 0; i < Assists.size(); ++i)
        Assists[i] = root->Find("Assists/" + std::to_string(i));
    for (std::size_t i = 0; i < Skills.size(); ++i)
        Skills[i] = UI::PartAt<Hero::OpponentSkillBox>(root, "Skills/" + std::to_string(i + 1));
    btnClose = root->Find("btnClose");
}

platform::Routine OpponentDetailMenu::Init(Param param) {
    if (param.empty())
        co_return;
    // Wired before the opponent is checked, so the close button works even when one of the returns
    // below stops the opening.
    if (GameObject* close = btnClose.Get()) {
        // The handler holds a weak reference, so a click after the menu is gone does nothing
        // instead of using a dead pointer.
        platform::WeakRef<OpponentDetailMenu> self = this;
        platform::ui::UiEventListener::Get(close)->onClick.Replace([self](GameObject*) {
            if (self)
                self->unpopMe();
        });
    }
    // The pointer form of any_cast answers null for another type instead of throwing. The result
    // points into `param`, so Fill has to finish before `param` is moved into the base Init.
    const auto* opponent = std::any_cast<std::shared_ptr<Data::UserData>>(&param[0]);
    if (opponent == nullptr || !*opponent)
        co_return;
    // A table lacking a row the player refers to stops the opening there (the error is logged).
    try {
        Fill(**opponent);
    } catch (const std::exception& e) {
        // Widgets written before the exception keep their new content, and the base Init is not
        // run.
        Flint::FlintLog::LogError(std::string("opponent detail: ") + e.what());
        co_return;
    }
    co_await UI::MenuBase::Init(std::move(param));
}

void OpponentDetailMenu::Fill(Data::UserData& opponent) {
    // The level selects the badge, the hero upgrade row and the promotion row: level 3 shows the
    // badge "lv3".
    const std::uint32_t level = opponent.Level()->Value();
    if (auto* avatar = Avatar.Get())
        avatar->SetSpriteName(opponent.Avatar()->Value().value_or(""));
    if (auto* badge = Badge.Get())
        badge->SetSpriteName("lv" + std::to_string(level));
    // Player names are free text; escaping makes markup characters in them appear as typed instead
    // of changing the label's style.
    UI::SetText(Name, UI::NewUIText::EscapeMarkup(opponent.Name()->Value().value_or("")));
    // Level and power read as the top bar and the opponent's card read them.
    UI::SetText(Rank, "R." + std::to_string(level) + " Lv." +
                          std::to_string(Config::HeroUpgradeTable::Instance()->GetRankByTotalExp(
                              level, opponent.Exp()->Value())));
    UI::SetText(CombatPoint, UI::TranslationManager::GetTransResultById(kPowerText) + " " +
                                 std::to_string(opponent.CombatPoint()->Value()));
    const auto promotions = Config::PromotionConfigTable::Instance();
    UI::SetText(Promotion, promotions
                               ->GetInternalStage(promotions->GetPromotionConfigByLevel(level),
                                                  opponent.InternalLevel()->Value())
                               .profession());

    for (std::size_t i = 0; i < Supporters.size(); ++i) {
        GameObject* card = Supporters[i].Get();
        const auto supporter = opponent.Supporter(static_cast<int>(i) + 1)->Value();
        // An empty slot is either no supporter or one with ID 0. Both must be excluded before
        // Rerank, which looks the ID up in the config.
        const bool present = supporter && supporter->ID() != 0;
        // The rank is recomputed before the card is shown and the label below reads it, and also
        // when the card widget is missing, so the opponent's data does not depend on the panel's
        // layout.
        if (present)
            Rerank(*supporter);
        if (card == nullptr)
            continue;
        card->SetActive(present);
        if (!present)
            continue;
        UI::CardSeams::Show(card, supporter);
        if (auto* rank = UI::PartAt<platform::ui::UiLabel>(card, "Rank"))
            rank->SetText("Lv." + std::to_string(supporter->Rank()->Value()));
    }
    // Assists follow the same steps as the supporters above, but their index is passed on
    // unshifted and no "Lv." label is written.
    for (std::size_t i = 0; i < Assists.size(); ++i) {
        GameObject* card = Assists[i].Get();
        const auto supporter = opponent.AssistSupporter(static_cast<int>(i))->Value();
        const bool present = supporter && supporter->ID() != 0;
        if (present)
            Rerank(*supporter);
        if (card == nullptr)
            continue;
        card->SetActive(present);
        if (present)
            UI::CardSeams::Show(card, supporter);
    }
    for (std::size_t i = 0; i < Skills.size(); ++i) {
        // The skill value is passed on without a check for an empty slot, so that case is left to
        // the box.
        if (auto* box = Skills[i].Get())
            box->SetDescription(opponent.Skill(static_cast<int>(i) + 1)->Value(), {});
    }

    const auto artifact = opponent.Artifact()->Value();
    auto* atlases = Flint::AtlasManager::Instance();
    // The default weapon counts as having no artifact, just like ID 0, so it takes the placeholder
    // branch below.
    if (artifact && artifact->ID() != 0 && artifact->ID() != Data::GameManager::DefaultWeaponID) {
        const auto artifacts = Config::ArtifactTable::Instance();
        const auto& row = artifacts->GetOneArtifactConfig(artifact->ID());
        UI::SetText(ArtifactName, artifacts->GetName(row));
        if (auto* icon = ArtifactIcon.Get())
            icon->SetSpriteName(Config::ArtifactTable::GetIcon(row));
        const auto skills = Config::SkillTable::Instance();
        // The skill shown is the one the artifact's config row names, not one read from the
        // player's own skills.
        const auto& skill = skills->GetSkillInfoById(Config::ArtifactTable::GetShowSkill(row));
        if (auto* sprite = ArtifactSkill.Get(); sprite != nullptr && atlases != nullptr)
            atlases->SetSpriteBySkillSpriteName(Config::SkillTable::GetIconName(skill), sprite);
        UI::SetText(ArtifactSkillName, skills->GetName(skill));
        const std::uint32_t enhanced = artifact->Level()->Value();
        // The label counts enhancements above the first level: level 4 reads "+3", while level 1
        // gives an empty text.
        UI::SetText(AtfLv, enhanced > 1 ? "+" + std::to_string(enhanced - 1) : std::string{});
        // Each branch sets the visibility of both widgets, so a refill does not depend on what the
        // previous artifact left behind.
        SetShown(AtfLv, true);
        SetShown(ArtifactSkill, true);
    } else {
        UI::SetText(ArtifactName, UI::TranslationManager::GetTransResultById(kNoArtifactText));
        // `icon` stays in scope in the else branch, so without an atlas manager the placeholder's
        // name is set on the sprite directly.
        if (auto* icon = ArtifactIcon.Get(); icon != nullptr && atlases != nullptr)
            atlases->SetSpriteBySupporterArtifactName(kNoArtifactSprite, icon);
        else if (icon != nullptr)
            icon->SetSpriteName(kNoArtifactSprite);
        SetShown(AtfLv, false);
        SetShown(ArtifactSkill, false);
    }
}

}  // namespace Orvex::Duel
