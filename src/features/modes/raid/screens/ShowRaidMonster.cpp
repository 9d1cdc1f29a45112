/*
 * Shows the bosses of a raid page by page. Init merely stores the shared list; Show does the work:
 * it clamps the index, fills the texts and skill boxes from the monster table, centres the rows
 * and starts the 3D view. The arrows call Show again with the neighbouring index, so
 * _selectedIndex is all the paging state there is. Init has to come first, because Show returns
 * without opening the panel when it has no bosses.
 */
#include "features/modes/raid/screens/ShowRaidMonster.h"

#include <exception>
#include <string>
#include <utility>

#include "data/core/ConfigsExtensions.h"
#include "data/idle/MonsterPropertyTable.h"
#include "features/modes/raid/screens/RaidWidgets.h"
#include "framework/FlintLog.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "ui/localization/TranslationManager.h"
#include "ui/menu/GlobalMenuUIGroupManager.h"
#include "ui/menu/UIManager.h"
#include "ui/widgets/CardSeams.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/UIJointCenter.h"

namespace Orvex::Raid {

void ShowRaidMonster::Awake() {
    Bind();
}

void ShowRaidMonster::Bind() {
    if (_bound)
        return;
    _bound = true;
    platform::GameObject* root = GetGameObject();
    _btnLeftArrow = root->Find("BtnLeft");
    _btnRightArrow = root->Find("BtnRight");
    _btnClose = root->Find("BtnClose");
    _title = UI::PartAt<platform::ui::UiLabel>(root, "Title");
    _bossName = UI::PartAt<platform::ui::UiLabel>(root, "BossName");
    _bossRace = UI::PartAt<platform::ui::UiLabel>(root, "BossRace");
    _bossElement = UI::PartAt<platform::ui::UiLabel>(root, "BossElement");
    _bossElementSprite = UI::PartAt<platform::ui::UiSprite>(root, "ElementIcon");
    _bossRaceSprite = UI::PartAt<platform::ui::UiSprite>(root, "RaceIcon");
    _viewHolder = root->Find("ViewHolder");
    // The paths reach into the two rows: Skills/0 to Skills/3 and ExtraSkills/0 to ExtraSkills/2.
    for (int i = 0; i < kSkillBoxes; ++i)
        _skills[i] = root->Find("Skills/" + std::to_string(i));
    for (int i = 0; i < kExtraSkillBoxes; ++i)
        _extraSkills[i] = root->Find("ExtraSkills/" + std::to_string(i));
    platform::WeakRef<ShowRaidMonster> self = this;
    RaidWidgets::OnClick(_btnClose, [self] {
        if (self)
            self->Hide();
    });
    RaidWidgets::OnClick(_btnLeftArrow, [self] {
        if (self)
            self->OnLeftArrowClicked();
    });
    RaidWidgets::OnClick(_btnRightArrow, [self] {
        if (self)
            self->OnRightArrowClicked();
    });
}

// Does not redraw an open page. The selected index is kept as well; the next Show clamps it to the
// new list.
void ShowRaidMonster::Init(std::shared_ptr<const RaidScreenRules::BossList> bosses) {
    _bossIds = std::move(bosses);
}

void ShowRaidMonster::Show(int index) {
    // Show may be called before the panel has woken, so it binds the widgets itself; after the
    // first time this does nothing.
    Bind();
    // Tested before the panel is activated, so an empty panel does not open and the clamp below
    // always has at least one page.
    if (!_bossIds || _bossIds->empty())
        return;
    GetGameObject()->SetActive(true);
    const int count = static_cast<int>(_bossIds->size());
    // The arrows pass the index plus or minus one unchecked and rely on this: with three bosses,
    // asking for page 3 gives page 2. A single boss hides both arrows.
    const int idx = RaidScreenRules::ClampPage(index, count);
    UI::Show(_btnLeftArrow, idx != 0);
    UI::Show(_btnRightArrow, idx != count - 1);
    _selectedIndex = idx;
    const RaidScreenRules::Boss& page = (*_bossIds)[static_cast<std::size_t>(idx)];
    UI::SetText(_title,
                UI::TranslationManager::FormatById(RaidScreenRules::kBossPageText, idx + 1));
    const auto monsters = Config::MonsterPropertyTable::Instance();
    const Config::OneMonsterProperty* boss = nullptr;
    // The look-up may throw for an unknown id. The error is logged and boss stays null, so the
    // extra skills, which come from the raid's own list, are still shown.
    try {
        if (monsters)
            boss = &monsters->GetMonsterPropertyById(page.first);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("raid boss preview: ") + e.what());
    }
    // Extra skills: an id 0 hides its own box only.
    for (std::size_t i = 0; i < _extraSkills.size(); ++i) {
        platform::GameObject* box = _extraSkills[i].Get();
        if (box == nullptr)
            continue;
        // A box beyond the page's list is treated like id 0: two ids leave the third box hidden.
        const std::uint32_t id = i < page.second.size() ? page.second[i] : 0;
        box->SetActive(id != 0);
        if (id != 0)
            UI::CardSeams::ShowSkillBox(box, id, 1);
    }
    if (boss == nullptr) {
        // A boss the table lacks: its page stays without name, skills or view.
        for (const auto& box : _skills)
            UI::Show(box, false);
        Recentre();
        return;
    }
    UI::SetText(_bossName, monsters->GetName(*boss));
    const auto racial = Config::MonsterPropertyTable::GetRacial(*boss);
    const auto element = Config::MonsterPropertyTable::GetElementType(*boss);
    UI::SetText(_bossRace, Config::ConfigsExtensions::ToSpecialString(racial));
    UI::SetText(_bossElement, Config::ConfigsExtensions::GetChNameByElementType(element));
    if (auto* sprite = _bossElementSprite.Get()) {
        const std::string name = Config::ConfigsExtensions::GetNameByElementType(element);
        sprite->SetSpriteName(name.empty() ? "None" : name);
    }
    if (auto* sprite = _bossRaceSprite.Get())
        sprite->SetSpriteName(Config::ConfigsExtensions::GetSpriteNameByRacialType(racial));
    // The index runs on through both loops: a boss with two skills fills boxes 0 and 1, and the
    // second loop hides 2 and 3, which an earlier page may have left visible. Skills beyond the
    // fourth have no box.
    std::size_t i = 0;
    for (const auto& [skill, level] : monsters->GetAllSkills(*boss)) {
        (void)level;
        if (i >= _skills.size())
            break;
        if (platform::GameObject* box = _skills[i].Get()) {
            box->SetActive(true);
            UI::CardSeams::ShowSkillBox(box, skill, 1);
        }
        ++i;
    }
    for (; i < _skills.size(); ++i)
        UI::Show(_skills[i], false);
    // Comes after the boxes have been shown or hidden, as the centring depends on which of them
    // are visible.
    Recentre();
    // The view is built by the base menu manager so that it goes on while the panel is hidden;
    // only the last page's view runs.
    UI::UIManager* host = UI::UIManager::BaseInstance();
    auto* global = UI::GlobalMenuUIGroupManager::Instance();
    platform::GameObject* holder = _viewHolder.Get();
    if (host == nullptr || global == nullptr || holder == nullptr)
        return;
    // The earlier page's routine is stopped first, or two of them would build into the same
    // holder. It is stopped through the same manager that starts it.
    if (_bossViewCoroutine)
        host->StopCoroutine(_bossViewCoroutine);
    _bossViewCoroutine =
        host->StartCoroutine(global->InitBossView(page.first, holder->GetTransform()));
}

void ShowRaidMonster::Recentre() {
    // The rows centre the boxes a page shows, however many of them it shows.
    for (const char* row : {"Skills", "ExtraSkills"}) {
        // Looked up afresh on each call; a panel without such a row is skipped.
        if (auto* centre = UI::PartAt<UI::UIJointCenter>(GetGameObject(), row))
            centre->Reposition();
    }
}

// Leaves the selected index and the view's routine as they are; the next Show replaces both.
void ShowRaidMonster::Hide() {
    GetGameObject()->SetActive(false);
}

}  // namespace Orvex::Raid
