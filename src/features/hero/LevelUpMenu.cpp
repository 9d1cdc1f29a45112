/*
 * Fills a promotion pop-up from its opening parameters and the promotion table, and lets its
 * opener wait for the close. OnAwake binds the widgets; Init then picks the table entry, loads the
 * icon, writes the texts and has ShowExp draw the bar before the base set-up runs. The texts
 * follow the parameters, while the bar follows the player's live data. Closing raises a flag in
 * unpopMe, which WaitUnpop polls frame by frame.
 */
#include "features/hero/LevelUpMenu.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <string>

#include "Configs/PromotionConfig.pb.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "ui/widgets/FindPart.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "framework/Recycle2DSprite.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Hero {

using Data::UserData;
using UI::FindNamedPart;

namespace {

// Reads one opening parameter, giving a zero value when it is missing or of another type. any_cast
// matches the exact type, so an int 5 stored where uint32_t is asked for reads as 0: openers have
// to store the types listed at Init.
template <class T>
T ParamAt(const UI::MenuBase::Param& param, std::size_t index) {
    if (index >= param.size())
        return T{};
    const T* value = std::any_cast<T>(&param[index]);
    return value ? *value : T{};
}

}  // namespace

void LevelUpMenu::OnAwake() {
    MenuBase::OnAwake();
    platform::GameObject* root = GetGameObject();
    FindNamedPart(root, _lvIcon, "_lvIcon");
    FindNamedPart(root, _lvName, "_lvName");
    FindNamedPart(root, _newSkillIcon, "_newSkillIcon");
    FindNamedPart(root, _newSkillDes1, "_newSkillDes1");
    FindNamedPart(root, _newSkillDes2, "_newSkillDes2");
    FindNamedPart(root, _maxLevelDes, "_maxLevelDes");
    FindNamedPart(root, _currentLv, "_currentLv");
    FindNamedPart(root, _expSlider, "_expSlider");
    FindNamedPart(root, _maxLevelTag, "_maxLevelTag");
    FindNamedPart(root, _btnClose, "_btnClose");
}

// The icon's resource name is one above the level passed in, so level 4 loads "lv5". A failed load
// or an absent widget leaves the drawn icon as it is.
platform::Routine LevelUpMenu::ShowLevelIcon(std::uint32_t level) {
    const std::string name = "lv" + std::to_string(level + 1);
    auto request = platform::Resources::LoadAsync(name);
    co_await request->AsTask();
    const auto texture = request->Get<platform::Texture2D>();
    if (!texture || !_lvIcon)
        co_return;
    // Holding the old frame here keeps it alive past SetSprite2D, so ChangeSprite still gets a
    // valid pointer to it.
    const std::shared_ptr<platform::ui::SpriteFrame> previous = _lvIcon->Sprite2D();
    auto frame =
        platform::ui::SpriteFrame::WholeTexture(platform::ui::UiImage::FromTexture(*texture), name);
    _lvIcon->SetSprite2D(frame);
    Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
}

platform::Routine LevelUpMenu::Init(Param param) {
    const auto level = ParamAt<std::uint32_t>(param, 0);
    const auto internal = ParamAt<std::int32_t>(param, 1);
    const auto shownLevel = ParamAt<std::uint32_t>(param, 2);
    if (_btnClose) {
        // The handler keeps a weak reference because the listener may outlive the menu.
        platform::WeakRef<LevelUpMenu> self = this;
        platform::ui::UiEventListener::Get(_btnClose.Get())
            ->onClick.Replace([self](platform::GameObject*) {
                if (self)
                    self->unpopMe();
            });
    }
    const auto promotions = Config::PromotionConfigTable::Instance();
    if (!promotions)
        throw std::logic_error("PromotionConfig is not loaded");
    const Config::PromotionStage& stage = promotions->GetPromotionConfigByLevel(level);
    // An internal level below 1 has no entry either: the error line, an empty pop-up.
    if (internal >= 1 && internal - 1 < stage.param_size()) {
        // Internal levels count from 1 and entries from 0: with three entries, 3 reads entry 2 and
        // 4 goes to the error line.
        const Config::InternalStage& entry = stage.param(internal - 1);
        co_await ShowLevelIcon(level);
        if (_lvName)
            _lvName->SetText(entry.nextprofession());
        // Only the first ability of the new-ability type is shown; the break ends the search even
        // when its text has no dash.
        for (const auto& ability : entry.newfunction()) {
            if (ability.type() != NewAbilityType)
                continue;
            if (_newSkillIcon)
                _newSkillIcon->SetSpriteName(ability.icon());
            const std::string text = Flint::FlintExtensions::ToLocalization(ability.description());
            // The text is split at its first dash, and a second dash ends the second part.
            // "Fire-Burns-x" has dashes at 4 and 10, giving "Fire" and the 5 characters of
            // "Burns". Without a dash both labels keep what they had.
            const auto dash = text.find('-');
            if (dash != std::string::npos) {
                const auto end = text.find('-', dash + 1);
                if (_newSkillDes1)
                    _newSkillDes1->SetText(text.substr(0, dash));
                if (_newSkillDes2)
                    _newSkillDes2->SetText(text.substr(
                        dash + 1, end == std::string::npos ? std::string::npos : end - dash - 1));
            }
            break;
        }
        for (const auto& ability : entry.newfunction()) {
            if (ability.type() == FurtherTextType) {
                if (_maxLevelDes)
                    _maxLevelDes->SetText(ability.description());
                break;
            }
        }
        if (_currentLv)
            _currentLv->SetText(UI::TranslationManager::GetTransResultById(LevelTextId) +
                                std::to_string(shownLevel));
        // The bar takes the live total experience, unlike the level label, which shows the
        // parameter.
        ShowExp(UserData::Instance().Exp()->Value());
    } else {
        Flint::FlintLog::LogError("Level up Menu Init Err:" + std::to_string(level) + "," +
                                  std::to_string(internal));
    }
    // The base set-up also runs after the error line, so a bad level still opens the pop-up.
    co_await MenuBase::Init();
}

void LevelUpMenu::ShowExp(double exp) {
    const UserData& user = UserData::Instance();
    const auto promotions = Config::PromotionConfigTable::Instance();
    const auto upgrades = Config::HeroUpgradeTable::Instance();
    if (!promotions || !upgrades)
        throw std::logic_error("PromotionConfig or HeroUpgrade is not loaded");
    const std::uint32_t level = user.Level()->Value();
    const double max = promotions->GetMaxExp(level, user.InternalLevel()->Value());
    // At or above the stage's maximum the bar is pinned to 1 and no ratio is worked out. Below it,
    // the experience gained inside the current level is divided by what that level needs, so 30 of
    // 120 gives 0.25.
    const bool full = exp >= max;
    if (_expSlider)
        _expSlider->SetValue(
            full ? 1.0f
                 : static_cast<float>(
                       upgrades->GetCurrentExpByTotalExp(level, exp) /
                       upgrades->GetNeededExpOfUpgrade(level, user.CurrentLevel()->Value())));
    if (_maxLevelTag)
        _maxLevelTag->SetActive(full);
}

void LevelUpMenu::unpopMe(bool cached) {
    // Raised before the base close, so the flag is already set while that runs.
    _unPoped = true;
    MenuBase::unpopMe(cached);
}

platform::Routine LevelUpMenu::WaitUnpop() {
    // The weak reference lives in the routine itself, so the wait also ends when the menu is
    // destroyed without a close. A pop-up already closed ends it without waiting a frame.
    platform::WeakRef<LevelUpMenu> self = this;
    while (self && !self->_unPoped)
        co_await platform::NextFrame{};
}

}  // namespace Orvex::Hero
