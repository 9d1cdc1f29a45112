/*
 * Turns raid statistics into table rows and rewrites those rows whenever a tab is switched on.
 * ShowBattleInfo stores the statistics and models, builds the rows, then opens the damage tab;
 * that order matters because the tab methods read both info and boxes. MakeLine clones a role box
 * and its skill box, links them, and keeps a copy of the record beside a weak reference to the
 * role box. Each tab method sums its value over info, then walks boxes to set numbers and bars.
 * Skill boxes are filled when made, and the arrow only shows or hides them.
 */
#include "battle/results/BattleInfoMenuLogic.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "data/gear/SupportTable.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiProgressBar.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiTable.h"
#include "state/model/SkillData.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/ArtifactData.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterData.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UIJointCenter.h"
#include "ui/widgets/UITab.h"

namespace Orvex::Data {
namespace {

using platform::GameObject;
using Record = DataStructs::BattleInfo;

// Two decimals, so 3.14159 gives "3.14". The largest float needs 39 digits before the point, so 64
// bytes hold any result with its sign and terminator.
std::string F2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// Takes either a GameObject or a component; for a component its owning object is switched. An
// empty reference is ignored, so a layout may lack the part.
template <class T>
void Show(const platform::WeakRef<T>& part, bool shown) {
    if (!part)
        return;
    if constexpr (std::is_same_v<T, GameObject>)
        part->SetActive(shown);
    else
        part->GetGameObject()->SetActive(shown);
}

// These three readers are plain functions so that a tab can pass one to Sum as a function pointer.
float DealtOf(const Record& r) {
    return r.dealt();
}
float HealedOf(const Record& r) {
    return r.healed();
}
float TakenOf(const Record& r) {
    return r.taken();
}

}  // namespace

// --- the skill box -------------------------------------------------------------------------------

void BattleInfoRoleSkillBox::Awake() {
    Flint::FlintBehaviour::Awake();
    GameObject* root = GetGameObject();
    UI::FindPart(root, artifact, "artifact");
    UI::FindPart(root, supporterArtifact, "supporterArtifact");
    UI::FindPart(root, center, "skills");
    // Emptied first, so that running this again does not list the same boxes twice.
    skills.clear();
    for (int i = 0; i < SkillBoxes; ++i) {
        platform::WeakRef<GameObject> box;
        UI::FindPart(root, box, ("skills/" + std::to_string(i)).c_str());
        // Numbering must run from 0 without gaps: with children 0, 1 and 3, only 0 and 1 are
        // collected.
        if (!box)
            break;
        skills.push_back(box);
    }
}

// Pairs are skill id and level, placed in box order. With four boxes and three entries, boxes 0 to
// 2 are shown and box 3 is hidden; entries beyond the last box are dropped.
void BattleInfoRoleSkillBox::Fill(const std::vector<std::pair<std::uint32_t, std::int32_t>>& list) {
    for (std::size_t i = 0; i < skills.size(); ++i) {
        GameObject* box = skills[i].Get();
        if (box == nullptr)
            continue;
        box->SetActive(i < list.size());
        if (i < list.size())
            UI::CardSeams::ShowSkillBox(box, list[i].first, list[i].second);
    }
    // Centring comes last, after every box has been switched on or off.
    if (center)
        center->Reposition();
}

void BattleInfoRoleSkillBox::SetDescription(const std::shared_ptr<UserData>& model) {
    if (!model)
        return;
    Show(supporterArtifact, false);
    const auto owned = model->Artifact()->Value();
    // A missing artifact is passed on as null; only an existing one with ID 0 is skipped, which
    // leaves the card as it was.
    if (!owned || owned->ID() != 0)
        UI::CardSeams::Show(artifact.Get(), owned);
    std::vector<std::pair<std::uint32_t, std::int32_t>> list;
    // Empty slots leave no gap: skills in slots 1 and 3 land in boxes 0 and 1.
    for (int slot = 1; slot <= 3; ++slot) {
        if (auto skill = model->Skill(slot)->Value())
            list.emplace_back(skill->ID(), static_cast<std::int32_t>(skill->Level()->Value()));
    }
    Fill(list);
}

void BattleInfoRoleSkillBox::SetDescription(const std::shared_ptr<SupporterData>& supporter,
                                            bool isCaptain) {
    if (!supporter)
        return;
    Show(artifact, false);
    const auto owned = supporter->SupporterArtifact()->Value();
    if (!owned || owned->EID() != 0)
        UI::CardSeams::Show(supporterArtifact.Get(), owned);
    std::vector<std::pair<std::uint32_t, std::int32_t>> list;
    // The supporter has one skill level, used for both the active and the passive skill; leader
    // skills are listed at level 1.
    const auto level = static_cast<std::int32_t>(supporter->SkillLevel()->Value());
    // A failed table lookup is logged and goes no further. Fill still runs with whatever was
    // gathered, so unused boxes are hidden even then.
    try {
        if (auto table = Config::SupportTable::Instance()) {
            const auto& skill = table->GetSupporterConfigById(supporter->ID()).skill();
            if (skill.activeskill() != 0)
                list.emplace_back(skill.activeskill(), level);
            if (skill.passiveskill() != 0)
                list.emplace_back(skill.passiveskill(), level);
            // Leader skills count only for the captain. With an active, a passive and two leader
            // skills, a captain fills all four boxes, while any other supporter fills two.
            if (isCaptain) {
                for (std::uint32_t leader : skill.leaderskill()) {
                    if (leader != 0)
                        list.emplace_back(leader, 1);
                }
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(e.what());
    }
    Fill(list);
}

// --- the role box --------------------------------------------------------------------------------

void BattleInfoRoleBox::Awake() {
    Flint::FlintBehaviour::Awake();
    GameObject* root = GetGameObject();
    UI::FindPart(root, arrow, "arrow");
    UI::FindPart(root, player, "player");
    UI::FindPart(root, supporter, "supporter");
    UI::FindPart(root, dpsGo, "dps");
    UI::FindPart(root, dpsLabel, "dps/Label");
    UI::FindPart(root, numLabel, "num");
    UI::FindPart(root, desLabel, "des");
    UI::FindPart(root, percent, "percent");
    // The click handler holds a weak reference, so a click that arrives after this box is gone
    // does nothing.
    platform::WeakRef<BattleInfoRoleBox> self = this;
    if (arrow)
        arrow->SetOnClick([self] {
            if (self)
                self->OnArrowClick();
        });
}

void BattleInfoRoleBox::SetDescription(const std::shared_ptr<UserData>& model) {
    UI::CardSeams::Show(player.Get(), model);
}

void BattleInfoRoleBox::SetDescription(const std::shared_ptr<SupporterData>& data) {
    if (!supporter)
        return;
    supporter->SetActive(true);
    // The card is the holder's child: the holder only places and shows it.
    platform::Transform* holder = supporter->GetTransform();
    UI::CardSeams::Show(
        holder->ChildCount() > 0 ? holder->GetChild(0)->GetGameObject() : supporter.Get(), data);
}

// Common end of the three setters: text is a translation id for the caption, value the number
// shown, and share the bar's fraction, such as 0.25 for a quarter of the sum.
void BattleInfoRoleBox::SetValue(std::int32_t text, float value, float share) {
    if (percent)
        percent->SetValue(share);
    if (desLabel)
        desLabel->SetText(UI::TranslationManager::GetTransResultById(text));
    if (numLabel)
        numLabel->SetText(F2(value));
}

// 1500 damage over 60 seconds shows "25.00" as the rate. A time of zero, or one smaller than the
// smallest normal float, shows "0" instead of dividing.
void BattleInfoRoleBox::SetDamage(float damage, float share, float totalTime) {
    Show(dpsGo, true);
    if (dpsLabel)
        dpsLabel->SetText(std::fabs(totalTime) < std::numeric_limits<float>::min()
                              ? "0"
                              : F2(damage / totalTime));
    SetValue(DamageText, damage, share);
}

// Healing has no rate, so the dps part that SetDamage switched on is hidden again; SetTaken does
// the same.
void BattleInfoRoleBox::SetHeal(float heal, float share) {
    Show(dpsGo, false);
    SetValue(HealText, heal, share);
}

void BattleInfoRoleBox::SetTaken(float taken, float share) {
    Show(dpsGo, false);
    SetValue(TakenText, taken, share);
}

void BattleInfoRoleBox::OnArrowClick() {
    BattleInfoRoleSkillBox* box = _roleSkillBox.Get();
    // This is the state to move to, the opposite of the current one. Without a skill box it stays
    // false, so the arrow is left unflipped.
    const bool open = box != nullptr && !box->GetGameObject()->ActiveSelf();
    if (box != nullptr) {
        box->GetGameObject()->SetActive(open);
        // The line and its skill box are both children of the table, so the table is found on this
        // line's parent. It is laid out again after the switch because the set of visible rows has
        // changed.
        platform::Transform* parent = GetTransform()->Parent();
        if (auto* table =
                parent ? parent->GetGameObject()->GetComponent<platform::ui::UiTable>() : nullptr)
            table->Reposition();
    }
    if (arrow) {
        if (auto* sprite = arrow->GetGameObject()->GetComponent<platform::ui::UiSprite>())
            sprite->SetFlip(open ? platform::ui::UiBasicSprite::Flip::Vertically
                                 : platform::ui::UiBasicSprite::Flip::Nothing);
    }
}

// --- the menu ------------------------------------------------------------------------------------

void BattleInfoMenuLogic::OnAwake() {
    UI::MenuBase::OnAwake();
    GameObject* root = GetGameObject();
    UI::FindPart(root, btnReturn, "btnReturn");
    UI::FindPart(root, roleBoxPrefab, "roleBox");
    UI::FindPart(root, roleSkillDetailPrefab, "roleSkillDetail");
    UI::FindPart(root, labelPrefab, "label");
    UI::FindPart(root, table, "table");
    UI::FindPart(root, tabDamage, "tabs/damage");
    UI::FindPart(root, tabHeal, "tabs/heal");
    UI::FindPart(root, tabTakeHurt, "tabs/takeHurt");
}

// Handlers are attached before the base opening routine is started and awaited. They hold weak
// references, so events that outlive the menu are ignored.
platform::Routine BattleInfoMenuLogic::Init() {
    platform::WeakRef<BattleInfoMenuLogic> self = this;
    if (btnReturn)
        btnReturn->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    const auto wire = [self](const platform::WeakRef<UI::UITab>& tab,
                             void (BattleInfoMenuLogic::*run)()) {
        if (tab)
            tab->OnValueChange.Subscribe([self, run](bool on) {
                // Only the tab being switched on acts; the one being switched off also reports a
                // change, which is ignored here.
                if (on && self)
                    (self.Get()->*run)();
            });
    };
    wire(tabDamage, &BattleInfoMenuLogic::TabToDamage);
    wire(tabHeal, &BattleInfoMenuLogic::TabToHeal);
    wire(tabTakeHurt, &BattleInfoMenuLogic::TabToTakeHurt);
    platform::Routine opening = UI::MenuBase::Init();
    co_await std::move(opening);
}

void BattleInfoMenuLogic::ShowBattleInfo(std::vector<Info> statistics,
                                         std::vector<std::shared_ptr<UserData>> models,
                                         std::int64_t type) {
    info = std::move(statistics);
    players = std::move(models);
    // Only RaidType adds rows. Other types still store the statistics and open the damage tab.
    if (type == RaidType)
        ShowAsRaid();
    // The damage page opens as its tab's, which then reads as the current one.
    if (tabDamage)
        tabDamage->SetState(true, true);
    else
        TabToDamage();
    // Laid out last, when the rows exist and their texts have been set.
    Relayout();
}

void BattleInfoMenuLogic::ShowAsRaid() {
    const std::uint32_t own = UserData::Instance().ID()->Value();
    const auto model = [this](std::uint32_t id) -> std::shared_ptr<UserData> {
        for (const auto& p : players) {
            if (p && p->ID()->Value() == id)
                return p;
        }
        return nullptr;
    };
    // These pointers refer to elements of info, which must not be resized or reassigned while this
    // method runs.
    const Info* mine = nullptr;
    std::vector<const Info*> others;
    for (const Info& entry : info) {
        const std::uint32_t id = entry.playerinfo().id();
        // The first entry with the player's own id is used and later ones are ignored. Teammates
        // without a model get no row, though Sum still counts them.
        if (id == own) {
            if (mine == nullptr)
                mine = &entry;
        } else if (model(id)) {
            others.push_back(&entry);
        }
    }
    if (mine != nullptr) {
        if (auto me = model(own)) {
            InstantiateLabel(UI::TranslationManager::GetTransResultById(OwnHeading));
            Instantiate(*mine, me);
        }
    }
    // With no teammates to list, the team heading is left out too.
    if (others.empty())
        return;
    InstantiateLabel(UI::TranslationManager::GetTransResultById(TeamHeading));
    for (const Info* entry : others)
        Instantiate(*entry, model(entry->playerinfo().id()));
}

void BattleInfoMenuLogic::InstantiateLabel(const std::string& text) {
    if (!labelPrefab || !table)
        return;
    GameObject* heading = Flint::FlintExtensions::Clone(labelPrefab.Get());
    heading->SetActive(true);
    Flint::FlintExtensions::setParent(heading, table->GetTransform(), 1);
    if (auto* label = heading->GetComponentInChildren<platform::ui::UiLabel>(true))
        label->SetText(text);
}

// playerData is dereferenced without a check, so it must not be null; ShowAsRaid passes only
// models it has found.
void BattleInfoMenuLogic::Instantiate(const Info& battleInfo,
                                      const std::shared_ptr<UserData>& playerData) {
    InstantiateRole(battleInfo.playerinfo(), playerData);
    // The supporter in slot 1 is the captain, and matching its ID with the entry's key decides
    // whether leader skills are listed.
    const auto captain = playerData->Supporter(1)->Value();
    for (const auto& entry : battleInfo.supportinfo()) {
        auto supporter = playerData->GetSupporter(entry.key());
        if (!supporter)
            continue;  // a supporter the model does not own gets no box
        InstantiateSupporter(entry.value(), supporter, captain && captain->ID() == entry.key());
    }
}

// Returns the role box and hands the skill box back through skillBox, which is set to null first;
// either can be null when a prefab or component is absent, so callers check both. The detail is
// cloned right after the line to follow it among the table's children.
BattleInfoRoleBox* BattleInfoMenuLogic::MakeLine(const Record& record,
                                                 BattleInfoRoleSkillBox** skillBox) {
    *skillBox = nullptr;
    if (!roleBoxPrefab || !table)
        return nullptr;
    GameObject* line = Flint::FlintExtensions::Clone(roleBoxPrefab.Get());
    line->SetActive(true);
    Flint::FlintExtensions::setParent(line, table->GetTransform(), 1);
    auto* box = line->GetComponent<BattleInfoRoleBox>();
    if (roleSkillDetailPrefab) {
        GameObject* detail = Flint::FlintExtensions::Clone(roleSkillDetailPrefab.Get());
        Flint::FlintExtensions::setParent(detail, table->GetTransform(), 1);
        *skillBox = detail->GetComponent<BattleInfoRoleSkillBox>();
    }
    if (box != nullptr) {
        box->SetRoleSkillBox(*skillBox);
        // The record is stored by value, so switching tabs does not depend on where it came from.
        // The weak reference lets the tab methods skip a destroyed line.
        boxes.emplace_back(record, box);
    }
    return box;
}

void BattleInfoMenuLogic::InstantiateRole(const Record& record,
                                          const std::shared_ptr<UserData>& model) {
    BattleInfoRoleSkillBox* skills = nullptr;
    BattleInfoRoleBox* box = MakeLine(record, &skills);
    if (box != nullptr)
        box->SetDescription(model);
    if (skills != nullptr) {
        skills->GetGameObject()->SetActive(true);  // awake for its parts, then hidden
        skills->SetDescription(model);
        skills->GetGameObject()->SetActive(false);
    }
}

void BattleInfoMenuLogic::InstantiateSupporter(const Record& record,
                                               const std::shared_ptr<SupporterData>& supporter,
                                               bool isCaptain) {
    BattleInfoRoleSkillBox* skills = nullptr;
    BattleInfoRoleBox* box = MakeLine(record, &skills);
    if (box != nullptr)
        box->SetDescription(supporter);
    if (skills != nullptr) {
        // As for a hero, Awake has to collect the boxes before SetDescription, because Fill walks
        // that list and would show no skills while it is empty.
        skills->GetGameObject()->SetActive(true);
        skills->SetDescription(supporter, isCaptain);
        skills->GetGameObject()->SetActive(false);
    }
}

// Adds up every hero and supporter in info, including those without a row. If one fighter dealt
// 300 and another without a row dealt 100, the first bar still reads 300 / 400 = 0.75.
float BattleInfoMenuLogic::Sum(float (*value)(const Record&)) const {
    float total = 0;
    for (const Info& entry : info) {
        total += value(entry.playerinfo());
        for (const auto& s : entry.supportinfo())
            total += value(s.value());
    }
    return total;
}

// A tab whose sum is 0 sets every bar to 0 instead of dividing.
void BattleInfoMenuLogic::TabToDamage() {
    const float total = Sum(&DealtOf);
    // The first entry's time is used for every line's rate; with no entries it is 0.
    const float time = info.empty() ? 0.0f : info.front().time();
    for (const auto& [record, box] : boxes) {
        if (box)
            box->SetDamage(record.dealt(), total != 0 ? record.dealt() / total : 0.0f, time);
    }
}

void BattleInfoMenuLogic::TabToHeal() {
    const float total = Sum(&HealedOf);
    for (const auto& [record, box] : boxes) {
        if (box)
            box->SetHeal(record.healed(), total != 0 ? record.healed() / total : 0.0f);
    }
}

void BattleInfoMenuLogic::TabToTakeHurt() {
    const float total = Sum(&TakenOf);
    for (const auto& [record, box] : boxes) {
        if (box)
            box->SetTaken(record.taken(), total != 0 ? record.taken() / total : 0.0f);
    }
}

void BattleInfoMenuLogic::Relayout() {
    if (table)
        table->Reposition();
}

}  // namespace Orvex::Data
