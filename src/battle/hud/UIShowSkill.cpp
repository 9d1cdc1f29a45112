/*
 * Shows a player's skill slots as buttons and a cast in progress as a bar. The group collects its
 * buttons, listens to broker messages and binds each slot's skill; a bound button then follows the
 * reactive values of that skill's SkillCD by itself. A press goes from the button to the group,
 * which asks the player to use the skill and, if accepted, masks all buttons until the skill's
 * exit callback. Subscribing delivers the current value at once, so fields the handlers read must
 * be set beforehand.
 */
#include "battle/hud/UIShowSkill.h"

#include <charconv>
#include <cmath>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/GameManager.h"
#include "battle/skills/PersonSkill.h"
#include "battle/skills/Skill.h"
#include "battle/skills/SkillBasePassive.h"
#include "battle/skills/SkillCD.h"
#include "battle/team/Player.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/hero/SkillTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/UiBasicSprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Data {
namespace {

// The button data of a slot: a rune shows the hero skill it belongs to, with the rune's cool-down.
ShowSkillData SlotData(Skill& skill) {
    ShowSkillData data;
    const Config::OneSkill* row = skill.SkillCfg();
    auto skills = Config::SkillTable::Instance();
    // With either table missing, or a row that is not a rune, the skill's own row is used.
    if (row != nullptr && skills != nullptr) {
        const std::uint32_t id = skills->GetConfigId(*row);
        if (auto runes = Config::RuneUnlockTable::Instance(); runes && runes->IsRuneId(id))
            row = &skills->GetSkillInfoById(
                Config::RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(id)));
    }
    // A skill without a row still yields its cool-down; only the icon and name stay empty.
    if (row != nullptr) {
        data.iconName = row->icon();
        data.skillName = Flint::FlintExtensions::ToLocalization(row->name());
    }
    // Taken from the slot's own skill, not from the related hero skill, so a rune counts down its
    // own time.
    data.CD = skill.CurrentCd();
    return data;
}

}  // namespace

// ---- UIShowSkill ----

UIShowSkill::~UIShowSkill() {
    // The handlers capture a raw this, so the subscriptions must end with the object even if
    // OnDestroy did not run.
    _sub.Dispose();
}

void UIShowSkill::OnDestroy() {
    _sub.Dispose();
}

void UIShowSkill::SetMask(float fill) {
    if (platform::ui::UiSprite* mask = m_Mask())
        mask->SetFillAmount(fill);
}

// Works on the collider, so a button switched off here receives no press at all, unlike
// DisableSkill, which only changes the mask.
void UIShowSkill::SetClickable(bool on) {
    if (auto* collider = GetGameObject()->GetComponent<platform::ui::UiCollider>())
        collider->SetEnabled(on);
}

// A slot without cool-down data counts as ready.
bool UIShowSkill::CoolDownOver() const {
    return !_showData.CD || _showData.CD->CD.Value() <= 0;
}

// Binds the button to a skill, and may be called again when the slot changes. The lock state
// outlives the rebinding and is shown again here.
void UIShowSkill::Init(const ShowSkillData& data) {
    // Stored before subscribing, because OnChangeCd runs during Subscribe and reads MaxCD from it.
    _showData = data;
    _hasData = true;
    HudLook::SetSkillIcon(m_Icon(), data.iconName);
    UI::SetText(m_SkillName(), data.skillName);
    UI::Show(_lockState(), _locked);
    if (platform::ui::UiLabel* des = m_LockDescription())
        des->GetGameObject()->SetActive(_locked);
    // Drops the previous skill's handlers, which would otherwise keep writing to the same labels;
    // Clear leaves the container ready for the new ones.
    _sub.Clear();
    if (!data.CD)
        return;
    _sub.Add(data.CD->CD.Subscribe([this](float cd) { OnChangeCd(cd); }));
    _sub.Add(data.CD->BoradCD.Subscribe([this](float v) { OnChangeBoardCd(v); }));
    // The number of saved uses is shown only when a skill can store two or more.
    if (data.CD->MaxSaveCount < 2) {
        UI::SetText(m_avliableCount(), "");
        return;
    }
    _sub.Add(data.CD->CurrentSaveCount.Subscribe([this](std::int32_t n) { OnChangeSaveCount(n); }));
}

void UIShowSkill::OnChangeCd(float cd) {
    if (debug)
        Flint::FlintLog::Log("cd:" + platform::NumberFormat::Format(cd) +
                             ",time=" + platform::NumberFormat::Format(platform::Time::time()));
    // While locked, the full mask and empty time set by LockSkill must stay, so cool-down values
    // are ignored.
    if (_locked)
        return;
    if (cd <= 0) {
        UI::SetText(m_CDTime(), "");
        // Ready values are counted and the flash plays only once the count exceeds 2. A binding
        // made while the skill is ready also adds one, as its first value is already 0.
        if (++_coolDownCount > 2) {
            if (platform::GameObject* flash = m_skillReadyEffect()) {
                flash->SetActive(false);
                flash->SetActive(true);
            }
        }
        // A button disabled during its cool-down stays fully masked when the time runs out, until
        // DisableSkill(false).
        SetMask(isDisable ? 1.0f : 0.0f);
        return;
    }
    UI::SetText(m_CDTime(), CoolDownText(cd));
    const float max = _showData.CD ? _showData.CD->MaxCD : 0.0f;
    // The mask shrinks with the time left: 3 of 12 seconds gives 0.25. Without a positive maximum
    // it stays full instead of dividing by zero.
    SetMask(max > 0 ? cd / max : 1.0f);
}

// Caches the text so a ticking value is not formatted on every change. The returned reference is
// to a member that the next call may overwrite.
const std::string& UIShowSkill::CoolDownText(float cd) {
    // Away from a tenth's midpoint every rounding gives the nearest tenth, so the same tenths are
    // the same text; near one (or for long cool-downs) the number is formatted again.
    const double tenths = static_cast<double>(cd) * 10.0;
    // For 7.32 the tenths are 73.2, the nearest is 73 and the text "7.3"; 7.31 gives 73 again and
    // reuses it. For 7.35 the tenths lie within 0.001 of the midpoint 73.5, so the general
    // formatter decides the rounding.
    const double nearest = std::floor(tenths + 0.5);
    const bool clear = cd < 1000 && std::abs(tenths - std::floor(tenths) - 0.5) > 1e-3;
    const auto key = static_cast<std::int64_t>(nearest);
    if (!clear || key != _cdTenths || _cdText.empty()) {
        if (clear && cd > 0) {
            // Then the text is that tenth written out: no general formatting for a ticking number.
            char digits[24];
            // The two bytes held back are for the point and the last digit. Below 1000 the whole
            // part has at most four digits, as 999.97 rounds to 1000.0, so the buffer is ample.
            char* end = std::to_chars(digits, digits + sizeof digits - 2, key / 10).ptr;
            *end++ = '.';
            *end++ = static_cast<char>('0' + key % 10);
            _cdText.assign(digits, end);
        } else {
            _cdText = platform::NumberFormat::Format(cd, "f1");
        }
        // After general formatting the key is -1, which no positive cool-down produces, so the
        // next clear value is written afresh.
        _cdTenths = clear ? key : -1;
    }
    return _cdText;
}

void UIShowSkill::OnChangeBoardCd(float v) {
    // Unlike the cool-down, this value is used directly as the fill, without dividing by a
    // maximum.
    if (platform::ui::UiBasicSprite* board = m_CDBoard())
        board->SetFillAmount(v);
}

void UIShowSkill::OnChangeSaveCount(std::int32_t n) {
    // No saved use leaves the label blank rather than showing "0".
    UI::SetText(m_avliableCount(), n == 0 ? std::string() : std::to_string(n));
}

// Ignored until Init has supplied data. During a lock or a cool-down only the flag is stored, and
// OnChangeCd applies it when the time runs out.
void UIShowSkill::DisableSkill(bool disable) {
    if (debug)
        Flint::FlintLog::Log(std::string("disable:") + (disable ? "True" : "False"));
    if (!_hasData)
        return;
    isDisable = disable;
    if (!_locked && CoolDownOver())
        SetMask(disable ? 1.0f : 0.0f);
}

// Locking covers the button, blocks presses and shows the reason. The flag is set first, so later
// cool-down values leave the lock's display alone.
void UIShowSkill::LockSkill(bool lockState, bool lockIcon, const std::string& lockDes) {
    _locked = lockState;
    platform::ui::UiLabel* des = m_LockDescription();
    if (lockState) {
        SetMask(1);
        SetClickable(false);
        // A lock stops the cool-down's display: its last seconds would stay under the lock.
        UI::SetText(m_CDTime(), "");
        // The lock picture is optional on locking, whereas unlocking hides it in any case.
        if (lockIcon)
            UI::Show(_lockState(), true);
        if (des != nullptr) {
            des->GetGameObject()->SetActive(true);
            des->SetText(lockDes);
        }
        return;
    }
    SetClickable(true);
    UI::Show(_lockState(), false);
    // With a cool-down still running, the mask is left to the next value OnChangeCd receives, now
    // that it is no longer ignored.
    if (CoolDownOver())
        SetMask(0);
    if (des != nullptr)
        des->GetGameObject()->SetActive(false);
}

// Draws an empty slot: no icon, full mask, lock picture, and a name text that differs for the
// artifact slot.
void UIShowSkill::CloseSkill(int skillIndex) {
    if (platform::ui::UiSprite* icon = m_Icon())
        icon->SetSpriteName("");
    SetMask(1);
    UI::SetText(m_CDTime(), "");
    UI::SetText(m_avliableCount(), "");
    UI::SetText(m_SkillName(), UI::TranslationManager::GetTransResultById(
                                   skillIndex == ArtifactSlot ? ArtifactSlotText : ClosedSlotText));
    UI::Show(_lockState(), true);
}

// Changes the appearance only: the lock flag, the mask and the cool-down binding stay as they
// were.
void UIShowSkill::ShowFakeSkill(const std::string& iconName, const std::string& skillName,
                                const std::string& lockDes) {
    HudLook::SetSkillIcon(m_Icon(), iconName);
    UI::SetText(m_SkillName(), skillName);
    UI::Show(_lockState(), true);
    if (platform::ui::UiLabel* des = m_LockDescription()) {
        des->GetGameObject()->SetActive(true);
        des->SetText(lockDes);
    }
}

// Swaps icon and name while the cool-down subscriptions continue, and hides the ready flash that
// belonged to the previous look.
void UIShowSkill::ChangeInfos(const ShowSkillData& data) {
    HudLook::SetSkillIcon(m_Icon(), data.iconName);
    UI::SetText(m_SkillName(), data.skillName);
    UI::Show(m_skillReadyEffect(), false);
}

void UIShowSkill::PlayUseSuccessAnim() {
    // The clip is skipped while the button or one of its parents is inactive.
    if (platform::Animator* anim = m_Anim(); anim && anim->GetGameObject()->ActiveInHierarchy())
        anim->Play("useSuccess");
}

void UIShowSkill::PlayUseFailAnim() {
    if (platform::Animator* anim = m_Anim(); anim && anim->GetGameObject()->ActiveInHierarchy())
        anim->Play("useFail");
}

// ---- UIShowSkillEffect ----

UIShowSkillEffect::~UIShowSkillEffect() {
    _sub.Dispose();
}

void UIShowSkillEffect::OnDestroy() {
    _sub.Dispose();
}

void UIShowSkillEffect::Init(const ShowSkillData& data) {
    ShowData = data;
    _sub.Dispose();
    if (!data.CD)
        return;
    // Unlike the button's flash, the effect simply stays visible for as long as the skill is
    // ready.
    _sub = data.CD->CD.Subscribe([this](float cd) { UI::Show(m_skillReadyEffect(), cd <= 0); });
}

// ---- UIShowSkillGroup ----

UIShowSkillGroup::~UIShowSkillGroup() {
    _subs.Dispose();
}

void UIShowSkillGroup::OnDestroy() {
    _subs.Dispose();
}

void UIShowSkillGroup::Awake() {
    // A list that is already filled is kept; otherwise the child buttons are collected, inactive
    // ones included. The position in this list is the slot index used by the messages and by the
    // player's skills.
    if (m_ShowSkills.empty()) {
        for (auto* button : GetGameObject()->GetComponentsInChildren<UIShowSkill>(true))
            m_ShowSkills.emplace_back(button);
    }
    Subscribe();
}

// Falls back to the controlled player when none is attached. The reference is weak, so once that
// player is gone the next call looks it up again.
Player* UIShowSkillGroup::attachPlayer() {
    if (!_attachPlayer) {
        if (GameManager* manager = GameManager::Instance())
            _attachPlayer = manager->ControllPlayer();
    }
    return _attachPlayer.Get();
}

void UIShowSkillGroup::SetAttachPlayer(Player* player) {
    _attachPlayer = player;
}

// Returns null for an index outside the list as well as for a destroyed button, so callers can
// pass message indices unchecked.
UIShowSkill* UIShowSkillGroup::Button(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(m_ShowSkills.size()))
        return nullptr;
    return m_ShowSkills[static_cast<std::size_t>(index)].Get();
}

// The broker is shared, so messages about other persons' skills arrive here too and have to be
// filtered out.
bool UIShowSkillGroup::Owns(const Person* owner) {
    Player* player = attachPlayer();
    return player != nullptr && owner != nullptr && player->person() == owner;
}

void UIShowSkillGroup::Bind(int index, Skill& skill) {
    UIShowSkill* button = Button(index);
    if (button == nullptr)
        return;
    button->Init(SlotData(skill));
    if (auto* click = button->GetGameObject()->GetComponent<platform::ui::UiButton>()) {
        // The click handler holds both the group and the pressed object weakly, so it does not
        // depend on either outliving the button's click.
        platform::WeakRef<UIShowSkillGroup> group(this);
        platform::WeakRef<platform::GameObject> pressed(button->GetGameObject());
        click->SetOnClick([group, pressed] {
            if (UIShowSkillGroup* self = group.Get())
                self->OnBtnCilck(pressed.Get());
        });
    }
}

void UIShowSkillGroup::Init(Player* player) {
    _attachPlayer = player;
    Person* person = player != nullptr ? player->person() : nullptr;
    PersonSkill* skills = person != nullptr ? person->personSkill() : nullptr;
    // A null player or person leaves skills null, which closes every slot. A passive skill matches
    // neither branch, so its button is left as it is.
    for (int i = 0; i < static_cast<int>(m_ShowSkills.size()); ++i) {
        UIShowSkill* button = Button(i);
        if (button == nullptr)
            continue;
        Skill* skill = skills != nullptr ? skills->SkillAt(i) : nullptr;
        if (skill == nullptr)
            button->CloseSkill(i);
        else if (dynamic_cast<SkillBasePassive*>(skill) == nullptr)
            Bind(i, *skill);
    }
}

void UIShowSkillGroup::Subscribe() {
    auto& broker = platform::rx::MessageBroker::Default();
    _subs.Add(broker.Receive<MessageParamChangeShowSkill>().Subscribe(
        [this](const MessageParamChangeShowSkill& e) {
            if (!Owns(e.owner) || Button(e.changeIndex) == nullptr)
                return;
            if (e.newSkill == nullptr)
                Button(e.changeIndex)->CloseSkill(e.changeIndex);
            else
                Bind(e.changeIndex, *e.newSkill);
        }));
    _subs.Add(broker.Receive<MessageParamChangeSkillInfo>().Subscribe(
        [this](const MessageParamChangeSkillInfo& e) {
            UIShowSkill* button = Button(e.changeIndex);
            if (!Owns(e.owner) || button == nullptr || e.cfgInfo == nullptr)
                return;
            // Works on a copy of the button's data, replacing only the icon and name that
            // ChangeInfos reads.
            ShowSkillData data = button->ShowData();
            data.iconName = e.cfgInfo->icon();
            data.skillName = Flint::FlintExtensions::ToLocalization(e.cfgInfo->name());
            button->ChangeInfos(data);
        }));
    _subs.Add(broker.Receive<MessageParamUseSkillSuccess>().Subscribe(
        [this](const MessageParamUseSkillSuccess& e) {
            if (UIShowSkill* button = Button(e.skillIndex); button && Owns(e.owner))
                button->PlayUseSuccessAnim();
        }));
    _subs.Add(broker.Receive<MessageParamUseSkillFailed>().Subscribe(
        [this](const MessageParamUseSkillFailed& e) {
            if (UIShowSkill* button = Button(e.skillIndex); button && Owns(e.owner))
                button->PlayUseFailAnim();
        }));
    _subs.Add(
        broker.Receive<MessageParamLockSkill>().Subscribe([this](const MessageParamLockSkill& e) {
            // Lock messages are addressed by slot alone, with no owner test.
            if (UIShowSkill* button = Button(e.index))
                button->LockSkill(e.lockState, e.lockIcon, e.lockDes);
        }));
    _subs.Add(broker.Receive<MessageParamShowFakeSkill>().Subscribe(
        [this](const MessageParamShowFakeSkill& e) {
            UIShowSkill* button = Button(e.index);
            auto skills = Config::SkillTable::Instance();
            if (button == nullptr || skills == nullptr)
                return;
            // A failed row lookup is logged here, so the exception does not travel back into the
            // code that published the message.
            try {
                const Config::OneSkill& row = skills->GetSkillInfoById(e.SkillId);
                button->ShowFakeSkill(row.icon(), row.name(), e.Description);
            } catch (const std::exception& error) {
                Flint::FlintLog::LogError(error.what());
            }
        }));
}

// Finds the slot by comparing game objects. A null object skips the loop, so the index stays -1
// and the press ends as a logged error.
void UIShowSkillGroup::OnBtnCilck(platform::GameObject* btn) {
    int index = -1;
    for (int i = 0; btn != nullptr && i < static_cast<int>(m_ShowSkills.size()); ++i) {
        if (UIShowSkill* button = Button(i); button && button->GetGameObject() == btn)
            index = i;
    }
    if (index < 0) {
        Flint::FlintLog::LogError(std::string("no componet UIShowSkill on btn:") +
                                  (btn != nullptr ? btn->Name() : std::string()));
        return;
    }
    Player* player = attachPlayer();
    platform::WeakRef<UIShowSkillGroup> group(this);
    // Called when the skill ends, by which time the group may have been destroyed, hence the weak
    // reference.
    auto onExit = [group] {
        if (UIShowSkillGroup* self = group.Get())
            self->OnSkillExit();
    };
    // A refused use leaves the buttons as they are; only an accepted one masks them all.
    if (player == nullptr || !player->TryUseSkill(index, onExit))
        return;
    for (auto& button : m_ShowSkills) {
        // This does not block presses: one made during the skill still reaches TryUseSkill, which
        // decides.
        if (button)
            button->DisableSkill(true);
    }
}

void UIShowSkillGroup::OnSkillExit() {
    for (auto& button : m_ShowSkills) {
        if (button)
            button->DisableSkill(false);
    }
}

// ---- UISkillCasting ----

UISkillCasting::~UISkillCasting() {
    sbc.Dispose();
}

void UISkillCasting::OnDestroy() {
    sbc.Dispose();
}

void UISkillCasting::ShowSkillCasting(Person*, Skill* activeSkill, const std::string& skillName,
                                      bool canBreak) {
    // Without an active skill a null cool-down is passed on, which hides the bar.
    ShowCasting(activeSkill != nullptr ? activeSkill->CurrentCd() : nullptr, skillName, canBreak);
}

void UISkillCasting::ShowCasting(const std::shared_ptr<SkillCD>& cd, const std::string& skillName,
                                 bool canBreak) {
    UI::Show(BreakableEffect(), canBreak);
    if (platform::ui::UiProgressBar* bar = slider()) {
        // The sprite is changed only if the bar's foreground is a UiSprite; any other kind keeps
        // its look.
        if (auto* fore = dynamic_cast<platform::ui::UiSprite*>(bar->Foreground()))
            HudLook::SetOwnSprite(fore, canBreak ? BREAK_SPRITE_NAME : UNBREAK_SPRITE_NAME);
    }
    // The previous cast's handler must go first, or its values would move the bar of the new one
    // and could hide it.
    sbc.Dispose();
    UI::SetText(SkillName(), skillName);
    if (!cd) {
        GetGameObject()->SetActive(false);
        return;
    }
    // Set before subscribing, because the handler divides by it as soon as the first value
    // arrives.
    _maxCd = cd->MaxCastCD;
    sbc = cd->CastCD.Subscribe([this](float v) {
        // The bar shows the cast time left: 1.5 of 2 seconds gives 0.75. Without a positive
        // maximum it shows empty.
        if (platform::ui::UiProgressBar* bar = slider())
            bar->SetValue(_maxCd > 0 ? v / _maxCd : 0.0f);
        if (v <= 0) {
            sbc.Dispose();
            GetGameObject()->SetActive(false);
        }
    });
    if (cd->CastCD.Value() <= 0)  // already over: the first value hid the bar before `sbc` was set
        sbc.Dispose();
}

}  // namespace Orvex::Data
