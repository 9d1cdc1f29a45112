/*
 * Keeps a strip of widgets in step with the player store and plays a queue of one-line hints.
 * onStart makes the subscriptions; handlers that touch the bar go through a weak reference and are
 * tied to its lifetime with AddTo, and SetLabel skips widgets the layout lacks. Several handlers
 * ignore the delivered value and call a Show method that reads the store again, because the
 * picture depends on more than one value. ShowHint fills the _raidHint queue and the ShowHints
 * coroutine drains it, with _cutLastWait as the signal between them.
 */
#include "features/progression/hub/UpperBarLogic.h"

#include <cstdio>
#include <utility>

#include "battle/flow/GameManager.h"
#include "data/hero/HeroUpgradeTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/modes/HunterTable.h"
#include "features/progression/hub/AllButtonMenuLogic.h"
#include "features/progression/hub/HubGroups.h"
#include "features/progression/hub/HubUnlocks.h"
#include "features/progression/hub/MainMenuLogic.h"
#include "features/progression/hub/UIShowMainComm.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Time.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/rx/Timers.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/text/NewUIText.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/RoleAvatar.h"

namespace Orvex::Hub {
namespace {

using platform::GameObject;
using platform::ui::Color;
using UI::MenuBaseExtensions::ToFormattedString;

std::string Text(const Data::UserData::Text& text) {
    return text.value_or("");
}

}  // namespace

// --- UpperBarLogic ---------------------------------------------------------------------------------

UpperBarLogic* UpperBarLogic::Instance() {
    // The cached reference is weak, so a destroyed bar reads as null and the scene is searched
    // again. The result is still null when no bar is found, and callers have to allow for that.
    if (UpperBarLogic* cached = _instance.Get())
        return cached;
    _instance = GameObject::FindObjectOfType<UpperBarLogic>();
    return _instance.Get();
}

// The bar enabled last becomes the one Instance returns, which spares the search.
void UpperBarLogic::OnEnable() {
    MenuBase::OnEnable();
    _instance = this;
}

UI::RoleAvatar* UpperBarLogic::Avatar() const {
    GameObject* avatar = Child(AvatarButton);
    return avatar ? avatar->GetComponent<UI::RoleAvatar>() : nullptr;
}

platform::Transform* UpperBarLogic::FlyPanle() const {
    GameObject* panel = Child(FlyPanel);
    return panel != nullptr ? panel->GetTransform() : nullptr;
}

GameObject* UpperBarLogic::Child(const char* name) const {
    return GetGameObject()->Find(name);
}

void UpperBarLogic::SetLabel(const char* name, const std::string& text) const {
    if (auto* label = UI::PartAt<platform::ui::UiLabel>(GetGameObject(), name))
        label->SetText(text);
}

std::string UpperBarLogic::LabelText(const char* name) const {
    auto* label = UI::PartAt<platform::ui::UiLabel>(GetGameObject(), name);
    return label ? label->Text() : std::string();
}

void UpperBarLogic::Show(bool isshow) {
    GetGameObject()->SetActive(isshow);
}

void UpperBarLogic::ShowMailRedPoint(bool shown) {
    if (std::string(HubGroups::CurrentMainMenuName()) == "MailMenu")
        return;
    if (AllButtonMenuLogic* layer = AllButtonMenuLogic::Instance())
        layer->ShowMailBoxRedPoint(shown);
}

// Combines two store values: with Level 3 and CurrentLevel 12 the label reads "R.3 Lv.12" and the
// badge sprite is "lv3".
void UpperBarLogic::ShowLevel() {
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t level = user.Level()->Value();
    SetLabel(UserLv,
             "R." + std::to_string(level) + " Lv." + std::to_string(user.CurrentLevel()->Value()));
    if (auto* badge = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), Badge))
        badge->SetSpriteName("lv" + std::to_string(level));
}

// Takes the total experience, not the part earned within the current level. At or past the maximum
// for the level and internal level the bar is full, tinted cyan and captioned with a text; below
// it the bar shows progress towards the next upgrade in white.
void UpperBarLogic::ShowExp(double exp) {
    Data::UserData& user = Data::UserData::Instance();
    const std::uint32_t level = user.Level()->Value();
    const std::int32_t internal = user.InternalLevel()->Value();
    auto promotions = Config::PromotionConfigTable::Instance();
    auto upgrades = Config::HeroUpgradeTable::Instance();
    auto* bar = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), Exp);
    if (!promotions || !upgrades)
        return;
    // A promotion the tables lack leaves the bar as it was: the look-ups throw for it.
    try {
        const double maxExp = promotions->GetMaxExp(level, internal);
        std::string caption;
        float fill = 1;
        Color tint{0, 1, 1, 1};
        if (exp >= maxExp) {
            const std::int32_t stages = Config::PromotionConfigTable::GetStageCount(
                promotions->GetPromotionConfigByLevel(level));
            // Level 1 has its own text and is tested first, so its stages do not matter. For other
            // levels the internal level decides: at level 4 with 3 stages, internal level 2 gives
            // text 10598, and 3 gives text 10599 with the level filled in.
            if (level == 1) {
                caption = UI::TranslationManager::GetTransResultById(10597);
            } else if (internal < stages) {
                caption = UI::TranslationManager::GetTransResultById(10598);
            } else {
                caption = UI::TranslationManager::GetTransResultById(10599);
                // Replaces the first placeholder only, 3 being the length of "{0}". A translation
                // without it is shown unchanged.
                const auto at = caption.find("{0}");
                if (at != std::string::npos)
                    caption.replace(at, 3, std::to_string(level));
            }
        } else {
            const double current = upgrades->GetCurrentExpByTotalExp(level, exp);
            const double needed =
                upgrades->GetNeededExpOfUpgrade(level, user.CurrentLevel()->Value());
            // Guards the division: a needed amount of 0 gives an empty bar. With 250 of 1000 the
            // fill is 0.25.
            fill = needed > 0 ? static_cast<float>(current / needed) : 0;
            tint = Color{1, 1, 1, 1};
            caption = ToFormattedString(current) + "/" + ToFormattedString(needed);
        }
        // The widgets are written only after every look-up has succeeded, so an exception cannot
        // leave a new fill beside an old caption.
        if (bar) {
            bar->SetFillAmount(fill);
            bar->SetColor(tint);
        }
        SetLabel(ExpFullHint, caption);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("UpperBar: the experience bar stays as it was: ") +
                                  e.what());
    }
}

void UpperBarLogic::ShowVip() {
    if (auto* vip = UI::PartAt<platform::ui::UiSprite>(GetGameObject(), Vip))
        vip->SetSpriteName("vip_" + std::to_string(Data::UserData::Instance().GetVipLevel()));
}

void UpperBarLogic::onStart() {
    SubscribeRaidNews();
    platform::WeakRef<UpperBarLogic> self(this);
    Data::UserData& user = Data::UserData::Instance();
    // Builds a text setter for one widget. The name is captured as a bare pointer, which holds
    // because the names passed in are static constants.
    const auto label = [self](const char* name) {
        return [self, name](const std::string& text) {
            if (UpperBarLogic* bar = self.Get())
                bar->SetLabel(name, text);
        };
    };
    // Coins and diamonds take the 64-bit form too, so counts past the 32-bit range read right.
    user.ShowedGold()
        ->Subscribe([set = label(GoldVal)](std::int64_t v) { set(ToFormattedString(v)); })
        .AddTo(this);
    user.Coin()
        ->Subscribe([set = label(CoinVal)](std::int64_t v) { set(ToFormattedString(v)); })
        .AddTo(this);
    user.Diamond()
        ->Subscribe([set = label(DiamondVal)](std::int64_t v) { set(ToFormattedString(v)); })
        .AddTo(this);
    // Either change redraws the whole caption, since ShowLevel reads both values itself and the
    // delivered one is not needed.
    const auto level = [self](auto) {
        if (UpperBarLogic* bar = self.Get())
            bar->ShowLevel();
    };
    user.CurrentLevel()->Subscribe(level).AddTo(this);
    user.Level()->Subscribe(level).AddTo(this);
    user.CombatPoint()
        ->Subscribe([set = label(Atk)](std::uint32_t v) { set(std::to_string(v)); })
        .AddTo(this);
    if (auto* avatar = UI::PartAt<UI::RoleAvatar>(GetGameObject(), AvatarButton))
        avatar->SetObservableDescription(user);
    user.ShowedExp()
        ->Subscribe([self](double exp) {
            if (UpperBarLogic* bar = self.Get())
                bar->ShowExp(exp);
        })
        .AddTo(this);
    // A new level or internal level moves the maximum, so the bar is redrawn even if no experience
    // came in. This path reads Exp, while the subscription above follows ShowedExp.
    const auto realExp = [self](auto) {
        if (UpperBarLogic* bar = self.Get())
            bar->ShowExp(Data::UserData::Instance().Exp()->Value());
    };
    user.InternalLevel()->Subscribe(realExp).AddTo(this);
    user.Level()->Subscribe(realExp).AddTo(this);
    // The flag delivered on subscription is the stored one, not news.
    Data::GameManager::IsNewMail()
        .Skip(1)
        .Subscribe([](const std::pair<bool, bool>& flags) { ShowMailRedPoint(flags.first); })
        .AddTo(this);
    // The stored flag is skipped above, so the starting state of the red point comes from the
    // number of mails held.
    ShowMailRedPoint(user.Mails()->Count() > 0);
    // Without the table both numbers are 0: the handlers below then show an empty vitality bar and
    // leave the countdown unwrapped instead of dividing by zero.
    auto hunter = Config::HunterTable::Instance();
    const std::int32_t apMax = hunter ? hunter->HunterConfig().apmax() : 0;
    const std::int32_t apCd = hunter ? hunter->HunterConfig().apcd() : 0;
    user.VitalityHP()
        ->Subscribe([self, apMax](std::int32_t hp) {
            UpperBarLogic* bar = self.Get();
            if (bar == nullptr)
                return;
            // The cast comes before the division, so 30 of 120 gives 0.25 and not the 0 of
            // whole-number division.
            if (auto* progress =
                    UI::PartAt<platform::ui::UiProgressBar>(bar->GetGameObject(), VitalityProgress))
                progress->SetValue(apMax > 0 ? static_cast<float>(hp) / apMax : 0);
            bar->ShowVitalityCountdown();
        })
        .AddTo(this);
    if (GameObject* countdown = Child(VitalityCountDown))
        if (auto* caption = UI::PartAt<platform::ui::UiLabel>(countdown, VitalityCaption))
            caption->SetCaption(UI::TranslationManager::GetTransKeyById(VitalityCaptionText));
    user.VitalityHPTimeObservable()
        ->Subscribe([self, set = label(VitalityCountDown), apCd](platform::TimeSpan left) {
            if (UpperBarLogic* bar = self.Get())
                bar->ShowVitalityCountdown();
            // The refill period is configured in minutes. The time left may span several periods,
            // and the remainder is the wait within the current one: with apCd 5 the period is 300
            // s, so 730 s left becomes 130 s and reads "02:10".
            const std::int64_t period = static_cast<std::int64_t>(apCd) * 60;
            std::int64_t s = static_cast<std::int64_t>(left.TotalSeconds());
            if (period > 0)
                s %= period;
            char text[48];
            std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(s / 60),
                          static_cast<long long>(s % 60));
            set(text);
        })
        .AddTo(this);
    // The points are what is watched, but the sprite shows the level, so the handler drops the
    // value and ShowVip asks the store for the level.
    user.VipPoint()
        ->Subscribe([self](std::uint32_t) {
            if (UpperBarLogic* bar = self.Get())
                bar->ShowVip();
        })
        .AddTo(this);
    // A player's name is free text, so its markup is escaped before it reaches the label; an
    // absent name shows as empty.
    user.Name()
        ->Subscribe([set = label(Name)](const Data::UserData::Text& name) {
            set(UI::NewUIText::EscapeMarkup(Text(name)));
        })
        .AddTo(this);
}

// Below the cap while a refill is counted: with no time counted the next point comes from no
// clock, and a countdown standing at 00:00 would say it is due now.
void UpperBarLogic::ShowVitalityCountdown() {
    GameObject* countdown = Child(VitalityCountDown);
    if (countdown == nullptr)
        return;
    const auto hunter = Config::HunterTable::Instance();
    const std::int32_t apMax = hunter ? hunter->HunterConfig().apmax() : 0;
    const Data::UserData& user = Data::UserData::Instance();
    // Both conditions are needed: at 120 of 120 the countdown is hidden even if time is still
    // counted, and at 119 it shows only while the time left is above zero. Both the vitality and
    // the time subscriptions call this, as either can change the answer.
    countdown->SetActive(user.VitalityHP()->Value() < apMax &&
                         user.VitalityHPTimeObservable()->Value().Ticks() > 0);
}

void UpperBarLogic::OnBtnClick(platform::GameObject* btn) {
    MenuBase::OnBtnClick(btn);
    if (btn == nullptr)
        return;
    const std::string& name = btn->Name();
    // Other buttons stop here, before BeforeClick, so they leave the side menu and the chat as
    // they are.
    if (name != AvatarButton && name != ChargeButton)
        return;
    UIShowMainComm::BeforeClick();
    if (name == AvatarButton) {
        UI::UIManager* group = HubGroups::CurrentScreenGroup();
        if (group)
            group->popMenu<UI::MenuBase>("FriendInfo", [](UI::MenuBase* card) {
                UI::CardSeams::FillPlayer(card->GetGameObject(),
                                          Data::UserData::Instance().ID()->Value(), 0);
            });
        return;
    }
    // While the shop is locked the press opens nothing; it floats the unlock description if there
    // is one.
    if (!IsUnlocked(Config::SystemUnlockType::Shop)) {
        const std::string text = Config::FirstUnlockDescription(Config::SystemUnlockType::Shop);
        if (!text.empty())
            UI::KZExtensions::PopFloatingBar(text);
        return;
    }
    // In the town the shop is entered as a building, after the other menus of the main group are
    // closed. The return stands outside the inner test, so with no main scene the press does
    // nothing and does not fall through to the battle's way in.
    if (HubGroups::TownShown()) {
        MainMenuLogic* menu = MainMenuLogic::Instance();
        if (menu != nullptr && menu->GetMainScene() != nullptr) {
            if (auto* main = UI::MainMenuUIGroupManager::Instance())
                main->unpopAllExcept({"MainMenu", "BottomBar"});
            menu->OnBuildingButton(static_cast<std::uint32_t>(BuildingType::Shop));
        }
        return;
    }
    if (UI::UIManager* battle = HubGroups::CurrentScreenGroup()) {
        battle->unpopAllExcept({"BattleMenu"});
        battle->popMenu("SuperMarket", true);
    }
}

// --- hint area -------------------------------------------------------------------------------------

std::string UpperBarLogic::HintShown() const {
    // The front line stays queued for as long as it is displayed, which is why it can be read from
    // here.
    return _raidHint.empty() ? std::string() : _raidHint.front();
}

void UpperBarLogic::ShowHint(std::string hint) {
    // Read before the push, because afterwards the queue is never empty. An empty queue needs a
    // coroutine started; otherwise ShowHints is still working through the lines and will reach
    // this one, and the flag ends the extra time of the line on show.
    const bool wasEmpty = _raidHint.empty();
    _raidHint.push_back(std::move(hint));
    if (wasEmpty) {
        _hinting = StartCoroutine(ShowHints());
    } else {
        _cutLastWait = true;
    }
}

// Moves the alpha in a straight line from its present value, one step a frame. The last assignment
// lands exactly on the target, which the steps may miss, and a duration of 0 skips the loop and
// with it the division.
platform::Routine UpperBarLogic::Fade(float to, float seconds) {
    auto* widget = UI::PartAt<platform::ui::UiWidget>(GetGameObject(), RaidHint);
    if (widget == nullptr)
        co_return;
    const float from = widget->Alpha();
    for (float t = 0; t < seconds; t += platform::Time::deltaTime()) {
        widget->SetAlpha(from + (to - from) * (t / seconds));
        co_await platform::NextFrame{};
    }
    widget->SetAlpha(to);
}

platform::Routine UpperBarLogic::ShowHints() {
    while (!_raidHint.empty()) {
        SetLabel(RaidHint, _raidHint.front());
        auto* widget = UI::PartAt<platform::ui::UiWidget>(GetGameObject(), RaidHint);
        // The duration shrinks with the distance left, so the speed stays the same: from alpha 0
        // it takes 0.5 s, from 0.4 only 0.3 s. Between queued lines the area is already opaque and
        // the text just changes.
        if (widget && widget->Alpha() < 1)
            co_await Fade(1, (1 - widget->Alpha()) * 0.5f);
        co_await platform::WaitForSeconds{HintSeconds};
        // A line with nothing behind it stays up to 1.5 s longer, 5 s in all, until another is
        // queued. The flag is cleared first because a line queued during an earlier fixed wait may
        // have left it set, which would end this wait at once.
        if (_raidHint.size() == 1) {
            _cutLastWait = false;
            for (float t = 0; t < LastHintExtraSeconds && !_cutLastWait;
                 t += platform::Time::deltaTime())
                co_await platform::NextFrame{};
        }
        // Removed only once its time is over, so that ShowHint sees a non-empty queue while a line
        // is on show.
        _raidHint.pop_front();
    }
    co_await Fade(0, 0.5f);
}

}  // namespace Orvex::Hub
