/*
 * Fills a compact card from a player model. SetDescription binds the widgets if that has not
 * happened yet, copies the model's present values into them and shows the card at the end. Nothing
 * here subscribes to the model, so a later change appears only with the next call. The profession
 * and the artifact's skill go through two helpers that turn a missing table or a throwing lookup
 * into an empty string or 0.
 */
#include "features/modes/duel/PlayerDetailBox.h"

#include <exception>
#include <string>

#include "data/gear/ArtifactTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "features/hero/SkillBox.h"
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

// The profession of the promotion level's internal stage (1-based); empty when a table lacks it.
std::string Profession(std::uint32_t level, std::int32_t internalLevel) {
    const auto promotions = Config::PromotionConfigTable::Instance();
    if (!promotions)
        return {};
    // A failed lookup is logged and costs only this one label; SetDescription goes on with the
    // rest of the card.
    try {
        return promotions
            ->GetInternalStage(promotions->GetPromotionConfigByLevel(level), internalLevel)
            .profession();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("player detail: ") + e.what());
        return {};
    }
}

// The artifact's shown skill; 0 without an artifact or its table row.
std::uint32_t ShownArtifactSkill(const std::shared_ptr<Data::ArtifactData>& artifact) {
    const auto table = Config::ArtifactTable::Instance();
    if (!artifact || !table)
        return 0;
    try {
        return Config::ArtifactTable::GetShowSkill(table->GetOneArtifactConfig(artifact->ID()));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogWarning(std::string("player detail: ") + e.what());
        return 0;
    }
}

}  // namespace

void PlayerDetailBox::Awake() {
    Bind();
}

void PlayerDetailBox::Bind() {
    // Awake and SetDescription both come through here, so a card filled before it wakes has its
    // widgets, and the later call does nothing.
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _name = UI::PartAt<platform::ui::UiLabel>(root, "Name");
    _profession = UI::PartAt<platform::ui::UiLabel>(root, "Profession");
    _levelAndRank = UI::PartAt<platform::ui::UiLabel>(root, "LevelAndRank");
    _combatPoint = UI::PartAt<platform::ui::UiLabel>(root, "CombatPoint");
    _badge = UI::PartAt<platform::ui::UiSprite>(root, "Badge");
    _avatar = UI::PartAt<platform::ui::UiSprite>(root, "Avatar");
    for (int i = 0; i < 3; ++i) {
        _supporters[i] = root->Find("Supporter" + std::to_string(i + 1));
        _skills[i] = UI::PartAt<Hero::OpponentSkillBox>(root, "Skill" + std::to_string(i + 1));
    }
    _artifactSkillBox = root->Find("ArtifactSkill");
    _artifact = root->Find("Artifact");
    _btnHide = root->Find("BtnHide");
    if (auto* hide = _btnHide.Get()) {
        // The handler holds the card weakly: it does not keep the card alive, and a click after
        // the card is gone has no effect.
        platform::WeakRef<platform::GameObject> card = root;
        platform::ui::UiEventListener::Get(hide)->onClick.Replace([card](platform::GameObject*) {
            if (card)
                card->SetActive(false);
        });
    }
}

void PlayerDetailBox::SetDescription(const std::shared_ptr<Data::UserData>& data) {
    if (!data)
        return;
    Bind();
    Data::UserData& d = *data;
    // One value feeds three places: with 5 here and a current level of 80, the line reads "R5
    // Lv80", the badge sprite is "lv5" and the profession is looked up for 5.
    const std::uint32_t level = d.Level()->Value();
    UI::SetText(_name, UI::NewUIText::EscapeMarkup(d.Name()->Value().value_or("")));
    UI::SetText(_levelAndRank,
                "R" + std::to_string(level) + " Lv" + std::to_string(d.CurrentLevel()->Value()));
    // The power after its word: the card's lines are numbers alike.
    UI::SetText(_combatPoint, UI::TranslationManager::GetTransResultById(kPowerText) + " " +
                                  std::to_string(d.CombatPoint()->Value()));
    UI::SetText(_profession, Profession(level, d.InternalLevel()->Value()));
    if (auto* avatar = _avatar.Get())
        avatar->SetSpriteName(d.Avatar()->Value().value_or(""));
    if (auto* badge = _badge.Get())
        badge->SetSpriteName("lv" + std::to_string(level));
    // The model counts supporters and skills from 1, the arrays from 0: index 0 shows Supporter(1)
    // and Skill(1).
    for (int i = 0; i < 3; ++i) {
        if (auto* card = _supporters[i].Get())
            UI::CardSeams::Show(card, d.Supporter(i + 1)->Value());
        if (auto* skill = _skills[i].Get())
            skill->SetDescription(d.Skill(i + 1)->Value(), {});
    }
    const auto artifact = d.Artifact()->Value();
    if (auto* card = _artifact.Get())
        UI::CardSeams::Show(card, artifact);
    if (auto* box = _artifactSkillBox.Get())
        UI::CardSeams::ShowSkillBox(box, ShownArtifactSkill(artifact), 1);
    // Shown last, so the card appears already filled; this also brings back a card the player hid
    // with its button.
    GetGameObject()->SetActive(true);
}

}  // namespace Orvex::Duel
