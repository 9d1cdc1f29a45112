/*
 * Fills two small reward displays of a battle's end from the values their opener passes in. The
 * pop-up takes its counts through Init, shows them and closes on a tap of its mask or when its
 * timer ends; both ways meet in unpopMe, where _closed records that it is gone. The boss panel is
 * driven by one call of Show, which looks up the boss's config and name, tells defeat from
 * victory, and on victory turns the damage into a grade sprite through the reward table of the
 * player's level. OnAwake and Awake bind the parts that these calls fill.
 */
#include "battle/results/RewardPopups.h"

#include <any>
#include <string>

#include "Messages/WorldBossMsg.pb.h"
#include "data/modes/SingleBossTable.h"
#include "data/modes/WorldBossTable.h"
#include "data/idle/MonsterPropertyTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {
namespace {

// Takes either a bound object or a component whose object is meant, and ignores an unbound part.
// Calls inside UIShowWorldBossReward need the full namespace, because its member Show hides this
// name.
template <class T>
void Show(const platform::WeakRef<T>& part, bool shown) {
    if (!part)
        return;
    if constexpr (std::is_same_v<T, platform::GameObject>)
        part->SetActive(shown);
    else
        part->GetGameObject()->SetActive(shown);
}

}  // namespace

void DrugRewardMenu::OnAwake() {
    UI::MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _bossCount, "BossCount");
    UI::FindPart(root, _goldCount, "GoldCount");
    UI::FindPart(root, _equipCount, "EquipCount");
    UI::FindPart(root, _shenliCount, "ShenliCount");
    UI::FindPart(root, _yuntieCount, "YuntieCount");
    UI::FindPart(root, _mask, "Mask");
}

platform::Routine DrugRewardMenu::Init(Param param) {
    _closed = false;
    // The click handler can outlive this pop-up, so it holds a weak reference and does nothing
    // once the object is gone.
    platform::WeakRef<DrugRewardMenu> self = this;
    if (_mask) {
        if (auto* button = _mask->GetComponent<platform::ui::UiButton>()) {
            button->SetOnClick([self] {
                if (self)
                    self->unpopMe();
            });
        }
    }
    // The mask's handler is set before this check, so a pop-up opened with too few values can
    // still be closed by a tap; its timer is not started.
    if (param.size() <= 4) {
        Flint::FlintLog::LogError("DrugRewardMenu: param err,count=" +
                                  std::to_string(param.size()));
        co_return;
    }
    // The cast matches std::int64_t exactly: a count handed over as a plain int is not converted
    // and shows as 0.
    std::int64_t counts[5] = {};
    for (std::size_t i = 0; i < 5; ++i) {
        if (const auto* value = std::any_cast<std::int64_t>(&param[i]))
            counts[i] = *value;
    }
    UI::SetText(_bossCount, UI::TranslationManager::FormatById(BossCountText, counts[0]));
    UI::SetText(_goldCount, std::to_string(counts[1]));
    UI::SetText(_equipCount, std::to_string(counts[2]));
    UI::SetText(_shenliCount, std::to_string(counts[3]));
    UI::SetText(_yuntieCount, std::to_string(counts[4]));
    // On the base manager: the timer does not depend on this pop-up staying active.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(AutoUnpop());
    else
        StartCoroutine(AutoUnpop());
}

// Can resume after the pop-up was destroyed or tapped away: the weak reference covers the first
// case and _closed the second, so the menu is not closed twice.
platform::Routine DrugRewardMenu::AutoUnpop() {
    platform::WeakRef<DrugRewardMenu> self = this;
    co_await platform::WaitForSeconds{AutoUnpopSeconds};
    if (self && !self->_closed)
        self->unpopMe();
}

void DrugRewardMenu::unpopMe(bool cached) {
    // Set before the base class closes the menu, so a timer still waiting finds it set when it
    // resumes.
    _closed = true;
    UI::MenuBase::unpopMe(cached);
}

void UIShowWorldBossReward::Awake() {
    Flint::FlintBehaviour::Awake();
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _damageDes, "DamageDes");
    UI::FindPart(root, _damage, "Damage");
    UI::FindPart(root, _gradeHolder, "GradeHolder");
    UI::FindPart(root, _finishGrade, "GradeHolder/FinishGrade");
}

bool UIShowWorldBossReward::IsSucess(const Message::WorldBossMsg* msg,
                                     const Message::SingleBossMsg* msgSingle) {
    if (msg != nullptr && msg->success())
        return true;
    return msgSingle != nullptr && msgSingle->success();
}

void UIShowWorldBossReward::Show(float takeDamageTotal, const Message::WorldBossMsg* msg,
                                 const Message::SingleBossMsg* msgSingle) {
    // The world-boss message takes precedence: when both are given, the single boss's table is not
    // consulted.
    const Config::OneWorldBoss* cfg = nullptr;
    if (msg != nullptr) {
        if (auto table = Config::WorldBossTable::Instance())
            cfg = table->GetWorldBossConfig(msg->bossid());
    } else if (msgSingle != nullptr) {
        if (auto table = Config::SingleBossTable::Instance())
            cfg = table->GetSingleBossConfig(msgSingle->bossid());
    }
    std::string bossName;
    if (cfg != nullptr) {
        // A failed lookup is logged and leaves the name empty, so the panel still shows its text.
        try {
            if (auto monsters = Config::MonsterPropertyTable::Instance())
                bossName = Flint::FlintExtensions::ToLocalization(
                    monsters->GetMonsterPropertyById(cfg->boss().bossid()).name());
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(e.what());
        }
    }
    // Defeat hides both the grade and the figure; the victory path switches them on again, so the
    // panel can be shown repeatedly.
    if (!IsSucess(msg, msgSingle)) {
        ::Orvex::Data::Show(_gradeHolder, false);
        UI::SetText(_damageDes, UI::TranslationManager::FormatById(DefeatText, bossName));
        ::Orvex::Data::Show(_damage, false);
        return;
    }
    UI::SetText(_damageDes, UI::TranslationManager::FormatById(DamageText, bossName));
    UI::SetText(_damage, platform::SafeFormat("{0:N0}", static_cast<double>(takeDamageTotal)));
    ::Orvex::Data::Show(_damage, true);
    const std::string sprite =
        cfg != nullptr ? GetGradeSpriteNameByDamage(takeDamageTotal, *cfg) : std::string();
    if (sprite.empty()) {
        // No grade reached (or no table): the figure alone.
        ::Orvex::Data::Show(_gradeHolder, false);
        return;
    }
    ::Orvex::Data::Show(_gradeHolder, true);
    if (_finishGrade) {
        _finishGrade->SetSpriteName(sprite);
        // Must follow the name change, since the size is taken from the sprite now set.
        _finishGrade->MakePixelPerfect();
    }
}

std::string UIShowWorldBossReward::GetGradeSpriteNameByDamage(float damage,
                                                              const Config::OneWorldBoss& cfg) {
    const auto level = UserData::Instance().Level()->Value();
    const Config::WorldBossReward* table = nullptr;
    for (const auto& block : cfg.reward()) {
        if (block.rank() == level)
            table = &block;  // a later block of one level wins
    }
    if (table == nullptr) {
        Flint::FlintLog::LogError("world boss: no grade table for level " + std::to_string(level));
        return {};
    }
    const auto* grade = Config::WorldBossTable::GetRewardByGrade(*table, damage);
    if (grade == nullptr) {
        Flint::FlintLog::LogError("world boss: no grade reached by damage " +
                                  std::to_string(damage));
        return {};
    }
    // Finds the grade's position by address, not by value, so the pointer has to refer to an entry
    // of this same table. A match with the third entry gives index 2, which selects the sprite.
    std::int32_t index = 0;
    while (index < table->grade_size() && &table->grade(index) != grade)
        ++index;
    return std::string(Config::WorldBossTable::GradeSprite(index));
}

}  // namespace Orvex::Data
