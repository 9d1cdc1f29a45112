/*
 * Draws the detail view of one supporter, either from a record or, for an id the player does not
 * own, from the tables at level 1. Init() finds the widgets and wires buttons and tabs once; one
 * of the two Init overloads with an argument then fills the view. With a record, subscriptions on
 * its level, rank, skill level, artifacts, god word and passives drive the redraws, and _composite
 * holds them until the next supporter. Attribute redraws go through _showAttrAction, which
 * ShowAsFirstGainWithPointAndRank swaps for its own version.
 */
#include "features/gear/supporters/SupporterDetail.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "data/gear/SupportTable.h"
#include "data/gear/SupportUpgradeTable.h"
#include "data/hero/BuffsPropertyTable.h"
#include "data/hero/HeroUpgradeTable.h"
#include "features/gear/supporters/DetailParts.h"
#include "features/gear/supporters/SupporterBoxTavern.h"
#include "features/gear/supporters/SupporterDetailMenuLogic.h"
#include "features/gear/supporters/SupporterEvolveMenu.h"
#include "features/gear/supporters/SupporterPassive.h"
#include "features/gear/supporters/SupporterUpgradeMenu.h"
#include "features/gear/supporters/UpgradeSupporterSkillMenu.h"
#include "framework/AudioManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiWidget.h"
#include "state/model/UserData.h"
#include "state/records/GodWordData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/AttributeEntry.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/SupporterCardSeams.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Supporters {
namespace {

using Config::SupportTable;
using Data::UserData;
using Rules = Config::BattlePointRules;

// Buff ids kept out of the attribute rows by TableBuffs. They stay in the map that
// Rules::Calculate gets, so they can still count towards the combat point.
constexpr std::uint32_t kHiddenBuffs[] = {102, 103};

// Collects the widgets named prefix plus 1 to count: "Skills/Skill" with 2 looks for
// "Skills/Skill1" and "Skills/Skill2". A name that is not found leaves no gap, so an index is the
// position among the found widgets, not the number in the name.
template <class T>
void FindAll(platform::GameObject* root, std::vector<platform::WeakRef<T>>& into,
             const std::string& prefix, int count) {
    // Bind runs more than once; a filled list is kept as it is, or every widget would be in it
    // twice.
    if (!into.empty())
        return;
    for (int i = 1; i <= count; ++i) {
        platform::WeakRef<T> part;
        UI::FindPart(root, part, (prefix + std::to_string(i)).c_str());
        if (part)
            into.push_back(part);
    }
}

// The tables write a missing text as the word "null", in any letter case. The unsigned char
// parameter matters: std::tolower is undefined for negative values, which the bytes of non-ASCII
// text can be where char is signed.
bool IsNullText(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "null";
}

// The view's menu when it sits on a detail menu; none elsewhere.
SupporterDetailMenuLogic* MenuOf(const platform::Component* view) {
    return view->GetComponentInParent<SupporterDetailMenuLogic>(true);
}

}  // namespace

void SupporterDetail::Awake() {
    Bind();
}

// Looks up every widget by its path under the view's object. Both Awake and Init() call it, so it
// must stand being run again, whichever of the two comes first.
void SupporterDetail::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindPart(root, _upgrade, "UpgradePanel");
    UI::FindPart(root, _evolve, "EvolvePanel");
    UI::FindPart(root, _skillUpgrade, "SkillUpgradePanel");
    UI::FindPart(root, _passive, "PassivePanel");
    UI::FindPart(root, _box, "Card");
    FindAll(root, _skills1, "Skills/Skill", 2);
    FindAll(root, _captainSkills1, "CaptainSkills/Captain", 2);
    FindAll(root, _supportSkills, "SupportSkills/Support", 1);
    UI::FindPart(root, _story, "Story");
    UI::FindPart(root, _combatPoint, "CombatPoint");
    UI::FindPart(root, _unlockDes, "UnlockDes");
    // Array index i goes with the widgets numbered i + 1: _lines[0] is "Lines/Line1" and
    // _btnReset[3] is "Artifacts/btnReset4".
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        UI::FindPart(root, _lines[i], ("Lines/Line" + n).c_str());
        UI::FindPart(root, _btnLines[i], ("Lines/btnLine" + n).c_str());
        UI::FindPart(root, _tips[i], ("Lines/Tip" + n).c_str());
        UI::FindPart(root, _btnReset[i], ("Artifacts/btnReset" + n).c_str());
    }
    UI::FindPart(root, _btnResetGodWord, "Artifacts/btnResetGodWord");
    FindAll(root, _teamAttrDes1, "TeamAttr/Des", 4);
    FindAll(root, _teamAttrNum1, "TeamAttr/Num", 4);
    UI::FindPart(root, _upgradeGo, "UpgradeGo");
    // The loop below appends to the list, so it runs only while the list is empty; otherwise each
    // further Bind would add the same panels again.
    if (_employed.empty()) {
        DetailParts::ChildrenOf(root->Find("Employed"), _employed);
        // What changes a supporter shows only for a record: a supporter shown by id that the
        // player does not own has nothing to feed, evolve or take off.
        for (const char* part :
             {"Artifacts", "UpgradePanel", "EvolvePanel", "PassivePanel/btnShowInherit"}) {
            if (platform::GameObject* go = root->Find(part))
                _employed.emplace_back(go);
        }
    }
    DetailParts::ChildrenOf(root->Find("Employed2"), _employed2);
    UI::FindPart(root, _tabGrid, "TabGrid");
    UI::FindPart(root, _tabUpgradeSkill, "TabGrid/TabUpgradeSkill");
    UI::FindPart(root, _tabDetail, "TabGrid/TabDetail");
    UI::FindPart(root, _attrScroll, "AttributePanel/AttrScroll");
    UI::FindPart(root, _attrTable, "AttributePanel/AttrScroll/AttrTable");
    DetailParts::ChildrenOf(root->Find("AttributePanel/AttrScroll/AttrTable"), _allAttr);
    // A copied tab keeps no button: it is the tab's "Button" child. Nor its page: the detail tab
    // shows the passive panel, the skill-upgrade tab the skill-upgrade panel.
    const std::pair<UI::UITab*, const char*> pages[] = {
        {_tabDetail.Get(), "PassivePanel"}, {_tabUpgradeSkill.Get(), "SkillUpgradePanel"}};
    for (auto [tab, page] : pages) {
        if (!tab)
            continue;
        if (!tab->TabButton) {
            if (platform::GameObject* go = tab->GetGameObject()->Find("Button"))
                tab->TabButton = go->GetComponent<platform::ui::UiButton>();
        }
        // Only a tab whose ModifyObject is set gets a page, and one that already has a page keeps
        // it.
        if (tab->ModifyObject && !tab->AttachedObject()) {
            if (platform::GameObject* go = root->Find(page))
                tab->SetAttachedObject(go);
        }
    }
}

// Ends the subscriptions on the record, which can outlive this view, before the base class tears
// down.
void SupporterDetail::OnDestroy() {
    _composite.Clear();
    Flint::FlintBehaviour::OnDestroy();
}

// Gives plain pointers to the widgets that still exist, in their old order. Destroyed ones are
// dropped and the rest move up, so the result can be shorter than the list. Callers take a new one
// for each draw and do not keep it.
SupporterDetail::Widgets SupporterDetail::Live(
    const std::vector<platform::WeakRef<platform::GameObject>>& refs) const {
    Widgets live;
    for (const auto& ref : refs) {
        if (ref)
            live.push_back(ref.Get());
    }
    return live;
}

SupporterDetail::Labels SupporterDetail::Live(
    const std::vector<platform::WeakRef<platform::ui::UiLabel>>& refs) const {
    Labels live;
    for (const auto& ref : refs) {
        if (ref)
            live.push_back(ref.Get());
    }
    return live;
}

// One-time wiring that needs no supporter. Bind runs on every call, the rest only on the first, so
// handlers are not added twice and a later call does not put back the default _showAttrAction.
void SupporterDetail::Init() {
    Bind();
    if (_prepared)
        return;
    _prepared = true;
    if (platform::GameObject* go = _upgradeGo.Get()) {
        // The click handler holds a weak reference, so it does not keep the object alive; a click
        // on the object hides it.
        platform::WeakRef<platform::GameObject> target = go;
        if (auto* button = go->GetComponent<platform::ui::UiButton>())
            button->SetOnClick([target] { UI::Show(target.Get(), false); });
    }
    platform::WeakRef<SupporterDetail> self = this;
    // Slots count from 1 in the request and from 0 in the button array: slot 1 belongs to
    // _btnReset[0]. The handler reads _supporter when clicked, so this wiring serves whichever
    // record is shown then, and does nothing for a supporter shown by id.
    for (std::uint32_t slot = 1; slot <= kResetSlots; ++slot) {
        auto* button = _btnReset[slot - 1].Get();
        if (!button)
            continue;
        button->SetOnClick([self, slot] {
            if (!self || !self->_supporter)
                return;
            // Artifact id 0 takes the slot's artifact off.
            if (const auto& send = SupporterCardSeams::Current().RequestEquipSupporterArtifact)
                send(self->_supporter->ID(), 0, slot);
            else
                SupporterCardSeams::Skipped("RequestEquipSupporterArtifact");
        });
    }
    UI::Show(_btnResetGodWord.Get(), false);
    // The default way to draw attributes. The change handlers call it through the member and not
    // by name, so ShowAsFirstGainWithPointAndRank can replace it for the whole view.
    _showAttrAction = [self](std::uint32_t skillLevel, std::uint32_t rank) {
        if (self)
            self->ShowSupporterAttribute(skillLevel, rank);
    };
    if (auto* upgrade = _upgrade.Get())
        upgrade->Init();
    if (auto* skillUpgrade = _skillUpgrade.Get())
        skillUpgrade->Init();
    // Ties a tab to a menu state: 0 for the detail tab, 1 for the skill-upgrade tab. Without a
    // detail menu above the view, the state is skipped and only the panels are updated.
    const auto follow = [self](UI::UITab* tab, std::int32_t state) {
        if (!tab)
            return;
        tab->OnValueChange.Subscribe([self, state](bool on) {
            // A switch tells the tab going off as well as the one going on. Only the latter
            // counts, or the state of the tab being left could be set last.
            if (!on || !self)
                return;
            if (auto* menu = MenuOf(self.Get()))
                menu->SetState(state);
            self->CheckUpgradeMenu();
        });
    };
    follow(_tabDetail.Get(), 0);
    follow(_tabUpgradeSkill.Get(), 1);
}

// Shows a supporter by id. If the player owns it, the record version does the work and the unlock
// text is hidden; otherwise the view is filled from the table row with level, rank and skill level
// 1.
void SupporterDetail::Init(std::uint32_t supporterId) {
    // The former supporter's subscriptions end first, so that its later changes cannot redraw a
    // view that now shows another.
    _composite.Clear();
    if (SupporterRef owned = UserData::Instance().GetSupporter(supporterId)) {
        Init(owned);
        ShowUnlockDes(supporterId, false);
        return;
    }
    const auto table = SupportTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("supporterdetail: no supporter table", Flint::FlintLogType::UI);
        return;
    }
    try {
        _cfg = &table->GetSupporterConfigById(supporterId);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("supporterdetail: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    // _cfg is a bare pointer to a row of this table, so the table is held for as long as the row
    // is in use.
    _cfgTable = table;
    // Must be cleared before _showAttrAction runs below: ShowSupporterAttribute picks the table
    // values over the record's values by this being null.
    _supporter = nullptr;
    if (auto* box = _box.Get())
        box->SetDescription(supporterId, SupporterBoxBase::Click{});
    if (auto* story = _story.Get())
        story->SetText(ToLocal(_cfg->des()));
    // The first button stands for the whole block: a view without it has no voice lines to set. An
    // unowned supporter has all four locked.
    if (_btnLines[0]) {
        for (std::size_t i = 0; i < 4; ++i)
            SetVoiceLine(i, false);
    }
    SetEmployed(_employed, false);
    if (auto* skillUpgrade = _skillUpgrade.Get())
        skillUpgrade->Show(supporterId);
    if (_showAttrAction)
        _showAttrAction(1, 1);
    ShowSupporterSkill(*_cfg, Live(_skills1), 1, 1, 1);
    ShowSupporterCaptainSkill(*_cfg, Live(_captainSkills1), 1, 1);
    ShowSupporterSupportSkill(*_cfg, Live(_supportSkills), 1);
    ShowUnlockDes(supporterId, true);
    RepositionTabs();
}

// Shows a record and follows its changes. Row and table are fetched before any member is changed,
// so a null record, a missing table or an unknown id leaves the view on its former supporter with
// the subscriptions intact.
void SupporterDetail::Init(SupporterRef supporter) {
    if (!supporter) {
        Flint::FlintLog::LogError("supporterdetail 输入支援者数据为null", Flint::FlintLogType::UI);
        return;
    }
    const auto table = SupportTable::Instance();
    if (!table) {
        Flint::FlintLog::LogError("supporterdetail: no supporter table", Flint::FlintLogType::UI);
        return;
    }
    const Config::OneSupporter* row = nullptr;
    try {
        row = &table->GetSupporterConfigById(supporter->ID());
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("supporterdetail: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    _composite.Clear();
    _supporter = supporter;
    _cfg = row;
    _cfgTable = table;
    if (auto* box = _box.Get())
        box->SetDescription(supporter, SupporterBoxBase::Click{});
    if (auto* story = _story.Get())
        story->SetText(ToLocal(_cfg->des()));
    if (_btnLines[0]) {
        // The lines unlock by the player's own record of this id, which need not be the record
        // being shown. Without one, all four stay locked. With one at level 5 and skill level 1,
        // the first two are open; the third needs skill level 2 and the fourth the top skill
        // level.
        const SupporterRef own = UserData::Instance().GetSupporter(supporter->ID());
        const bool unlocked[4] = {
            own != nullptr,
            own && own->Level()->Value() > 1,
            own && own->SkillLevel()->Value() > 1,
            own && own->SkillLevel()->Value() == SupportTable::MAX_SKILL_LEVEL,
        };
        for (std::size_t i = 0; i < 4; ++i)
            SetVoiceLine(i, unlocked[i]);
    }
    // This shows the upgrade and the evolve panel together, as both are in the list.
    // CheckUpgradeMenu, reached from the level and rank handlers, then leaves at most one of them
    // visible.
    SetEmployed(_employed, true);
    if (auto* upgrade = _upgrade.Get())
        upgrade->Init(supporter);
    if (auto* evolve = _evolve.Get())
        evolve->Init(supporter);
    if (auto* skillUpgrade = _skillUpgrade.Get())
        DetailParts::Guarded("supporterdetail", [&] { skillUpgrade->Show(supporter); });
    if (auto* passive = _passive.Get())
        passive->Init(supporter);
    ShowSupporterSupportSkill(*_cfg, Live(_supportSkills), supporter->SkillLevel()->Value());
    // From here on the view hangs on the record. Skill rows, captain rows and attributes are not
    // drawn in this method but by the handlers subscribed below. Each handler checks a weak
    // reference, since the record may outlast the view.
    platform::WeakRef<SupporterDetail> self = this;
    _composite.Add(supporter->Level()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnSupporterLevelChange(level);
    }));
    _composite.Add(supporter->Rank()->Subscribe([self](std::uint32_t rank) {
        if (self)
            self->OnSupporterRankChange(rank);
    }));
    _composite.Add(supporter->SkillLevel()->Subscribe([self](std::uint32_t level) {
        if (self)
            self->OnSupporterSkillLevelChange(level);
    }));
    // One handler serves all four artifact slots. It ignores the artifact it is given, because the
    // attributes are worked out again from the whole record.
    const auto onArtifact = [self](const std::shared_ptr<Data::SupporterArtifactData>&) {
        if (self)
            self->OnSupporterArtifactChange();
    };
    _composite.Add(supporter->SupporterArtifact()->Subscribe(onArtifact));
    _composite.Add(supporter->SupporterArtifact2()->Subscribe(onArtifact));
    _composite.Add(supporter->SupporterArtifact3()->Subscribe(onArtifact));
    _composite.Add(supporter->SupporterArtifact4()->Subscribe(onArtifact));
    _composite.Add(
        supporter->GodWordId()->Subscribe([self](const std::shared_ptr<Data::GodWordData>&) {
            if (self)
                self->OnSupporterGodWordChange();
        }));
    _composite.Add(supporter->PassiveSkills()->ObserveAdd().Subscribe([self](const auto&) {
        if (self)
            self->OnSupporterPassiveChange();
    }));
    _composite.Add(supporter->PassiveSkills()->ObserveReplace().Subscribe([self](const auto&) {
        if (self)
            self->OnSupporterPassiveChange();
    }));
    RepositionTabs();
}

// Shows either the line or its unlock tip, never both. The index runs from 0 to 3, and _cfg must
// already be the row of the supporter being shown, since the voice name is read from it here.
void SupporterDetail::SetVoiceLine(std::size_t index, bool unlocked) {
    UI::Show(_lines[index].Get(), unlocked);
    UI::Show(_tips[index].Get(), !unlocked);
    auto* button = _btnLines[index].Get();
    if (!button)
        return;
    button->SetIsEnabled(unlocked);
    if (!unlocked || !_cfg)
        return;
    const std::string* voices[4] = {&_cfg->vo1(), &_cfg->vo2(), &_cfg->vo3(), &_cfg->vo4()};
    // The name is copied into the handler, so a click still works after _cfg has moved to another
    // row or its table is gone.
    button->SetOnClick([voice = *voices[index]] {
        if (auto* audio = Flint::AudioManager::Instance())
            audio->PlayVoice(voice);
    });
}

void SupporterDetail::SetEmployed(
    const std::vector<platform::WeakRef<platform::GameObject>>& objects, bool shown) {
    for (const auto& go : objects)
        UI::Show(go.Get(), shown);
}

void SupporterDetail::RepositionTabs() {
    if (auto* grid = _tabGrid.Get())
        grid->Reposition();
}

// Sets the text that tells how to get the supporter, and shows it only when the supporter is
// locked and the text is not "null". The record version of Init does not call this, so the id
// version does so for both of its outcomes. If the row cannot be read, the label stays as it was.
void SupporterDetail::ShowUnlockDes(std::uint32_t id, bool locked) {
    auto* label = _unlockDes.Get();
    const auto table = SupportTable::Instance();
    if (!label || !table)
        return;
    std::string text;
    try {
        text = table->GetSupporterConfigById(id).unlockdes();
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("supporterdetail: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    label->SetText(text);
    label->GetGameObject()->SetActive(locked && !IsNullText(text));
}

// Turns a table text into what is shown. In Chinese the text itself is shown, with each backslash
// followed by n made a line break. In other languages the text is the key for the translation, and
// real line breaks are taken out of it before the lookup.
std::string SupporterDetail::ToLocal(const std::string& text) {
    if (platform::Localization::CurrentLanguage().find("Chinese") != std::string::npos) {
        std::string shown;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                // The pair of characters becomes one, so the index skips the n as well; a
                // backslash at the very end of the text is kept as it is.
                shown += '\n';
                ++i;
            } else {
                shown += text[i];
            }
        }
        return shown;
    }
    std::string term;
    for (char c : text) {
        if (c != '\n')
            term += c;
    }
    return Flint::FlintExtensions::ToLocalization(term);
}

// ---- Skill rows ----

std::string SupporterDetail::LockedHint(bool captain, std::size_t index) {
    // The threshold is put into the hint text. at() throws for an index past the table, so callers
    // must check the index first where it can be larger.
    const auto& ranks = captain ? SupportTable::CaptainSkillUnlock : SupportTable::SkillUnlock;
    return UI::TranslationManager::FormatById(kLockedSkillTextId, ranks.at(index));
}

// Fills the active and the passive skill widget. The record handlers pass the supporter's skill
// level as `level` and its Level() as `evolve`. The order of the arguments matters, as all three
// are plain unsigned numbers and a swap would compile.
void SupporterDetail::ShowSupporterSkill(const Config::OneSupporter& cfg, const Widgets& skills,
                                         std::uint32_t level, std::uint32_t rank,
                                         std::uint32_t evolve) {
    // Both widgets are used by fixed index below, so with fewer than two nothing is drawn.
    if (skills.size() < 2)
        return;
    const auto& skill = cfg.skill();
    // Id 0 means no skill. Without an active skill the whole row is hidden, even if the config
    // names a passive one; without a passive skill only the second widget is.
    if (skill.activeskill() == 0) {
        for (platform::GameObject* widget : skills)
            UI::Show(widget, false);
        return;
    }
    const auto show = [&](platform::GameObject* widget, std::uint32_t id, std::int32_t index) {
        UI::Show(widget, true);
        SupporterCardSeams::ShowSkill(widget, id, level);
        const bool open = SupportTable::IsSkillUnlocked(evolve, rank, index);
        SupporterCardSeams::SetSkillEnabled(
            widget, open,
            open ? std::string() : LockedHint(false, static_cast<std::size_t>(index)));
    };
    show(skills[0], skill.activeskill(), 0);
    if (skill.passiveskill() == 0)
        UI::Show(skills[1], false);
    else
        show(skills[1], skill.passiveskill(), 1);
}

void SupporterDetail::ShowSupporterCaptainSkill(const Config::OneSupporter& cfg,
                                                const Widgets& skills, std::uint32_t rank,
                                                std::uint32_t evolve) {
    // Widgets and captain skills are paired by index: with two widgets and one skill, the first is
    // filled and the second hidden. Skills beyond the number of widgets are not shown. They have
    // no level of their own here, so 1 is passed for each.
    const auto& leaders = cfg.skill().leaderskill();
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (i >= static_cast<std::size_t>(leaders.size())) {
            UI::Show(skills[i], false);
            continue;
        }
        UI::Show(skills[i], true);
        SupporterCardSeams::ShowSkill(skills[i], leaders.Get(static_cast<int>(i)), 1);
        const bool open =
            SupportTable::IsCaptainSkillUnlocked(evolve, rank, static_cast<std::int32_t>(i));
        // A captain skill past the unlock tables has no threshold for its hint.
        const std::string hint = open || i >= SupportTable::CaptainSkillUnlock.size()
                                     ? std::string()
                                     : LockedHint(true, i);
        SupporterCardSeams::SetSkillEnabled(skills[i], open, hint);
    }
}

void SupporterDetail::ShowSupporterSupportSkill(const Config::OneSupporter& cfg,
                                                const Widgets& skills, std::uint32_t level) {
    for (platform::GameObject* widget : skills)
        SupporterCardSeams::ShowSkill(widget, cfg.skill().supportskill(), level);
}

// Writes one team buff per row at the given skill level. With four rows and two buffs, rows 0 and
// 1 are filled and rows 2 and 3 hidden; without the buff table all are hidden. A row whose buff
// cannot be read is logged and the others still get drawn.
void SupporterDetail::SetTeamAttr(const Config::OneSupporter& cfg, std::uint32_t skillLevel,
                                  const Labels& teamAttrDes, const Labels& teamAttrNum) {
    const auto buffs = Config::BuffsPropertyTable::Instance();
    const auto& team = cfg.property().teambuffs();
    const auto showWithParent = [](platform::ui::UiLabel* label, bool shown) {
        if (!label)
            return;
        label->GetGameObject()->SetActive(shown);
        platform::Transform* parent = label->GetTransform()->Parent();
        // The parent is switched along with the label only if it is itself a widget, that is, a
        // row of its own. A plain container may hold the other rows too, and hiding it would hide
        // them all.
        if (parent && parent->GetGameObject()->GetComponent<platform::ui::UiWidget>())
            parent->GetGameObject()->SetActive(shown);
    };
    for (std::size_t i = 0; i < teamAttrDes.size(); ++i) {
        platform::ui::UiLabel* des = teamAttrDes[i];
        platform::ui::UiLabel* num = i < teamAttrNum.size() ? teamAttrNum[i] : nullptr;
        const bool shown = i < static_cast<std::size_t>(team.size()) && buffs;
        showWithParent(des, shown);
        if (num)
            num->GetGameObject()->SetActive(shown);
        if (!shown)
            continue;
        try {
            UI::MenuBaseExtensions::SetAttributeLabel(
                buffs->GetDescriptionByIdAndLevel(team.Get(static_cast<int>(i)), skillLevel, 1.0f),
                des, num);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("supporterdetail team attribute: ") + e.what(),
                                      Flint::FlintLogType::UI);
        }
    }
}

// The same pairing for rows that are AttributeEntry widgets. The entries must not be null, and an
// error from the buff table goes on to the caller.
void SupporterDetail::SetTeamAttr(const Config::OneSupporter& cfg, std::uint32_t skillLevel,
                                  const std::vector<UI::AttributeEntry*>& entries) {
    const auto buffs = Config::BuffsPropertyTable::Instance();
    const auto& team = cfg.property().teambuffs();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool shown = i < static_cast<std::size_t>(team.size()) && buffs;
        entries[i]->GetGameObject()->SetActive(shown);
        if (!shown)
            continue;
        const Config::OneBuff& buff = buffs->GetOneBuffConfigById(team.Get(static_cast<int>(i)));
        entries[i]->SetDescription(Config::BuffsPropertyTable::GetBuffId(buff),
                                   buffs->GetBuffValueByBuffLevelSafely(buff, skillLevel));
    }
}

// ---- Attributes ----

std::map<std::uint32_t, float> SupporterDetail::TableBuffs(const Buffs& buffs) {
    // Leaves out the hidden ids. The std::map also puts the rows in rising order of id, whatever
    // order the buffs were added in.
    std::map<std::uint32_t, float> rows;
    for (const auto& [id, value] : buffs) {
        if (std::find(std::begin(kHiddenBuffs), std::end(kHiddenBuffs), id) ==
            std::end(kHiddenBuffs))
            rows.emplace(id, value);
    }
    return rows;
}

// Works percentage buffs into the values they raise, so that the table shows the final numbers.
// With 160 at 0.2 and 100 at 500, 100 becomes 500 * 1.2 = 600 and 160 is removed.
void SupporterDetail::FoldTowerBuffs(Buffs& buffs) {
    const auto raise = [&buffs](std::uint32_t by, std::initializer_list<std::uint32_t> targets) {
        const auto found = buffs.find(by);
        if (found == buffs.end())
            return false;
        // The factor is read before the entry is erased further down, which ends the life of
        // `found`.
        const float factor = 1.0f + found->second;
        for (std::uint32_t id : targets) {
            if (auto target = buffs.find(id); target != buffs.end())
                target.value() *= factor;
        }
        buffs.erase(by);
        return true;
    };
    raise(160, {100, 110});
    // 106 is folded in only when there is a 105 to raise; otherwise it stays as a row of its own.
    // 160, by contrast, goes even if neither of its targets is there.
    if (buffs.count(105) != 0)
        raise(106, {105});
}

void SupporterDetail::ShowTable(const Buffs& buffs) {
    std::vector<UI::AttributeEntry*> rows;
    for (const auto& ref : _allAttr) {
        if (ref)
            rows.push_back(ref.Get());
    }
    UI::MenuBaseExtensions::ShowTo(TableBuffs(buffs), rows, {});
}

void SupporterDetail::ResetAttr() {
    // The rows are laid out first, since ShowTable may have changed which of them are visible; the
    // scroll view then goes back to its start on the new layout.
    if (auto* table = _attrTable.Get())
        table->Reposition();
    if (auto* scroll = _attrScroll.Get())
        scroll->ResetPosition();
}

// Draws the team buffs, the attribute table and, for a record, the combat point. For a record the
// parameters touch only the team buffs, as its own values come from the player's data through
// Rules.
void SupporterDetail::ShowSupporterAttribute(std::uint32_t skillLevel, std::uint32_t rank) {
    if (!_cfg)
        return;
    SetTeamAttr(*_cfg, skillLevel, Live(_teamAttrDes1), Live(_teamAttrNum1));
    Buffs buffs;
    if (_supporter) {
        const UserData& user = UserData::Instance();
        // The order counts: the buffs are gathered, then processed, then filtered for this
        // supporter, and both the combat point and the table use that result.
        Rules::AddSupporterBuffs(user, _supporter->ID(), &buffs);
        Rules::ProcessBuffs(&buffs);
        Rules::FilterBuffBySupport(buffs, _supporter->ID());
        if (auto* label = _combatPoint.Get())
            label->SetText(std::to_string(Rules::Calculate(
                buffs, static_cast<std::int32_t>(user.Level()->Value()), nullptr)));
    } else if (const auto table = Config::BuffsPropertyTable::Instance()) {
        // Without a record the attack, skill power and life entries are chosen by skill level and
        // their values read at the given rank, then scaled by the ratio: a value of 500 at a ratio
        // of 0.1 shows as 50.
        const float ratio = Rules::CalcSupportAttrRation(UserData::Instance());
        for (std::uint32_t entry : {SupportTable::GetAttack(*_cfg, skillLevel),
                                    SupportTable::GetSkillPower(*_cfg, skillLevel),
                                    SupportTable::GetLife(*_cfg, skillLevel)}) {
            const Config::OneBuff& buff = table->GetOneBuffConfigById(entry);
            buffs[Config::BuffsPropertyTable::GetBuffId(buff)] =
                ratio * table->GetBuffValueByBuffLevelSafely(buff, rank);
        }
    }
    ShowTable(buffs);
    ResetAttr();
}

// The variant that works from the given rank and skill level instead of the player's own totals.
// It needs a record, so it draws nothing for a supporter shown by id.
void SupporterDetail::ShowTowerSupporterAttribute(std::uint32_t skillLevel, std::uint32_t rank) {
    if (!_cfg || !_supporter)
        return;
    Buffs buffs;
    Rules::AddTowerSupporterBuffs(_supporter->ID(), rank, skillLevel, &buffs);
    const auto heroLevels = Config::HeroUpgradeTable::Instance();
    // The combat point is worked out at the highest hero level, not the player's, and before
    // FoldTowerBuffs, which removes entries from the map that Calculate reads.
    if (auto* label = _combatPoint.Get(); label && heroLevels)
        label->SetText(std::to_string(
            Rules::Calculate(buffs, static_cast<std::int32_t>(heroLevels->MaxLevel()), nullptr)));
    FoldTowerBuffs(buffs);
    ShowTable(buffs);
    SetTeamAttr(*_cfg, skillLevel, Live(_teamAttrDes1), Live(_teamAttrNum1));
    ResetAttr();
}

// Shows what one artifact adds by itself. Unlike ShowTable, this does not leave out the hidden
// ids; copying into a std::map only sorts the rows by id.
void SupporterDetail::SetArtifactAttr(const Data::SupporterArtifactData* artifact,
                                      const std::vector<UI::AttributeEntry*>& artifactAttrs) {
    Buffs buffs;
    Rules::AddSupporterArtifactBuff(artifact, buffs);
    std::map<std::uint32_t, float> rows(buffs.begin(), buffs.end());
    UI::MenuBaseExtensions::ShowTo(rows, artifactAttrs, {});
}

void SupporterDetail::SetGodWordAttr(const Data::GodWordData* godWord,
                                     const std::vector<UI::AttributeEntry*>& godWordAttrs) {
    Buffs buffs;
    Rules::AddSupporterGodWordBuff(godWord, buffs);
    std::map<std::uint32_t, float> rows(buffs.begin(), buffs.end());
    UI::MenuBaseExtensions::ShowTo(rows, godWordAttrs, {});
}

// Chooses between the upgrade and the evolve panel. Without a record it returns before touching
// them, so they stay hidden as SetEmployed left them.
void SupporterDetail::CheckUpgradeMenu() {
    const auto supporters = SupportTable::Instance();
    const auto upgrade = Config::SupportUpgradeTable::Instance();
    if (!_supporter || !_cfg || !supporters || !upgrade)
        return;
    const std::uint32_t level = _supporter->Level()->Value();
    bool showUpgrade = true;
    // Below the level cap the upgrade panel shows while there is room for exp: with a limit of
    // 100, 80 exp shows upgrade and 100 shows evolve. At the cap the upgrade panel stays.
    if (level < supporters->GetMaxLevel(*_cfg, UserData::Instance())) {
        const auto quality = static_cast<std::uint32_t>(SupportTable::GetQuality(*_cfg));
        showUpgrade = _supporter->Exp()->Value() <
                      upgrade->GetMaxExpWithoutUserLevel(quality, level, _supporter->ID());
    }
    // Both belong to the detail tab: the skill-upgrade tab's panel takes their place.
    const bool detailTab = !_tabUpgradeSkill || !_tabUpgradeSkill->Active();
    UI::Show(_upgrade.Get(), detailTab && showUpgrade);
    UI::Show(_evolve.Get(), detailTab && !showUpgrade);
}

// Call this after the record version of Init, which shows the same objects again.
void SupporterDetail::ShowAsFirstGain() {
    SetEmployed(_employed, false);
    RepositionTabs();
}

// Call this after Init(), whose first run would put the default attribute action back. The swapped
// action stays for later supporters too, and nothing here shows the _employed2 objects again.
void SupporterDetail::ShowAsFirstGainWithPointAndRank() {
    SetEmployed(_employed2, false);
    RepositionTabs();
    platform::WeakRef<SupporterDetail> self = this;
    _showAttrAction = [self](std::uint32_t skillLevel, std::uint32_t rank) {
        if (self)
            self->ShowTowerSupporterAttribute(skillLevel, rank);
    };
    // The subscriptions may already have drawn the attributes the default way, so they are drawn
    // again with the new action.
    if (_supporter)
        _showAttrAction(_supporter->SkillLevel()->Value(), _supporter->Rank()->Value());
}

// ---- Reactions to the record ----

void SupporterDetail::OnSupporterLevelChange(std::uint32_t level) {
    if (!_supporter || !_cfg)
        return;
    // The level matters here for the unlocking of skills and for the choice of panel. The new
    // value comes as the argument, the others from the record.
    DetailParts::Guarded("supporterdetail", [&] {
        ShowSupporterSkill(*_cfg, Live(_skills1), _supporter->SkillLevel()->Value(),
                           _supporter->Rank()->Value(), level);
        ShowSupporterCaptainSkill(*_cfg, Live(_captainSkills1), _supporter->Rank()->Value(), level);
        CheckUpgradeMenu();
    });
}

void SupporterDetail::OnSupporterRankChange(std::uint32_t rank) {
    if (!_supporter || !_cfg)
        return;
    DetailParts::Guarded("supporterdetail", [&] {
        if (_showAttrAction)
            _showAttrAction(_supporter->SkillLevel()->Value(), rank);
        ShowSupporterSkill(*_cfg, Live(_skills1), _supporter->SkillLevel()->Value(), rank,
                           _supporter->Level()->Value());
        ShowSupporterCaptainSkill(*_cfg, Live(_captainSkills1), rank, _supporter->Level()->Value());
        CheckUpgradeMenu();
        const auto upgrade = Config::SupportUpgradeTable::Instance();
        // From the top rank of the supporter's quality on, the detail tab is chosen; with a top
        // rank of 5, rank 4 leaves the tabs alone and rank 5 does not.
        if (upgrade && _tabDetail &&
            rank >=
                upgrade->GetMaxRank(static_cast<std::uint32_t>(SupportTable::GetQuality(*_cfg))))
            _tabDetail->CheckThisGroup();
        RepositionTabs();
    });
}

// The captain skills need no redraw: they are shown at a fixed level, and their unlocking goes by
// rank and level, not by skill level.
void SupporterDetail::OnSupporterSkillLevelChange(std::uint32_t level) {
    if (!_supporter || !_cfg)
        return;
    DetailParts::Guarded("supporterdetail", [&] {
        if (_showAttrAction)
            _showAttrAction(level, _supporter->Rank()->Value());
        ShowSupporterSkill(*_cfg, Live(_skills1), level, _supporter->Rank()->Value(),
                           _supporter->Level()->Value());
    });
}

// Draws the attributes again from the record's current values. The god-word and passive handlers
// use it as well, since the redraw is the same whichever part of the record changed.
void SupporterDetail::OnSupporterArtifactChange() {
    if (_supporter && _showAttrAction)
        DetailParts::Guarded("supporterdetail", [&] {
            _showAttrAction(_supporter->SkillLevel()->Value(), _supporter->Rank()->Value());
        });
}

void SupporterDetail::OnSupporterGodWordChange() {
    OnSupporterArtifactChange();
}

void SupporterDetail::OnSupporterPassiveChange() {
    OnSupporterArtifactChange();
}

}  // namespace Orvex::Supporters
