/*
 * Builds a supporter's god word screen: up to two sample cards for the suits of the supporter's
 * career, then a sorted grid of the user's words that pass a filter for that career. Init takes
 * the supporter from the first parameter and must set it before InstantiateBoxes, which reads the
 * career from it. The filter, the samples, the listed words and their cards are member state,
 * reset together at the start of each build.
 */
#include "features/gear/godwords/EquipSupporterGodWordMenu.h"

#include <algorithm>
#include <any>
#include <exception>
#include <utility>

#include "Configs/GodWords.pb.h"
#include "data/gear/GodWordsTable.h"
#include "data/gear/SupportTable.h"
#include "data/idle/TowerLoadedTable.h"
#include "features/gear/godwords/GodWordBox.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiTools.h"
#include "state/model/SortType.h"
#include "state/model/UserData.h"
#include "state/records/GodWordData.h"
#include "state/records/SupporterData.h"

namespace Orvex::GodWords {
namespace {

using Config::SupporterCareer;
using platform::GameObject;

// Ids given to the sample words, paired by index with the two sample boxes.
constexpr std::uint32_t kSampleIds[] = {10000, 10001};

// Lists each career explicitly as off, so a build only has to switch on the one it wants.
std::map<SupporterCareer, bool> EmptyCareers() {
    return {{SupporterCareer::Archer, false},
            {SupporterCareer::Assassin, false},
            {SupporterCareer::Mage, false},
            {SupporterCareer::Oracle, false},
            {SupporterCareer::Warrior, false}};
}

}  // namespace

EquipSupporterGodWordMenu::EquipSupporterGodWordMenu() : _profession(EmptyCareers()) {}

// Copies the template parts only. The filter starts clear, and the supporter, cards and lists are
// not taken over from the source menu.
EquipSupporterGodWordMenu::EquipSupporterGodWordMenu(const EquipSupporterGodWordMenu& other)
    : UI::MenuBase(other), _profession(EmptyCareers()) {
    const GameObject* source = other.GetGameObject();
    _btnReturn.CopyFrom(other._btnReturn, source);
    _grid.CopyFrom(other._grid, source);
    _equipGodWordPrefab.CopyFrom(other._equipGodWordPrefab, source);
    _noItemSprite.CopyFrom(other._noItemSprite, source);
    _physicalBox.CopyFrom(other._physicalBox, source);
    _magicBox.CopyFrom(other._magicBox, source);
}

platform::Routine EquipSupporterGodWordMenu::Init(Param param) {
    // The button keeps its callback after this call ends, so the callback holds a weak reference
    // and does nothing once the menu is gone.
    platform::WeakRef<EquipSupporterGodWordMenu> self = this;
    if (auto* back = _btnReturn.Get(GetGameObject())) {
        back->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    // Cleared first, so that opening without a usable parameter cannot show the previous
    // supporter.
    _supporter = nullptr;
    if (!param.empty()) {
        // The pointer form of any_cast yields null on a type mismatch instead of throwing. The
        // caller must pass exactly a shared_ptr<SupporterData>; anything else ends in the logged
        // branch below.
        if (const auto* s = std::any_cast<std::shared_ptr<Data::SupporterData>>(&param[0]))
            _supporter = *s;
    }
    if (_supporter)
        InstantiateBoxes();
    else
        Flint::FlintLog::LogError("EquipSupporterGodWordMenu: opened without a supporter",
                                  Flint::FlintLogType::UI);
    co_await UI::MenuBase::Init();
}

void EquipSupporterGodWordMenu::InstantiateBoxes() {
    // A kept menu opened again starts from an empty list and filter.
    for (auto& card : _cards) {
        if (card)
            GameObject::DestroyImmediate(card->GetGameObject());
    }
    _cards.clear();
    _listed.clear();
    _samples.clear();
    _profession = EmptyCareers();

    const SupporterCareer career = Config::SupportTable::GetCareer(
        Config::TowerLoadedTable::Of<Config::SupportTable>()->GetSupporterConfigById(
            _supporter->ID()));
    // Suit ids are gathered in the table's iteration order, which alone decides the boxes: the
    // first goes to _physicalBox, the second to _magicBox, and further ones get no sample.
    const auto suits = Config::TowerLoadedTable::Of<Config::GodWordsTable>();
    std::vector<std::uint32_t> careerSuits;
    for (const auto& e : suits->Contents()) {
        if (Config::GodWordsTable::GetCareer(e.value()) == career)
            careerSuits.push_back(e.key());
    }
    const GameObject* root = GetGameObject();
    GodWordBox* samples[] = {_physicalBox.Get(root), _magicBox.Get(root)};
    platform::WeakRef<EquipSupporterGodWordMenu> self = this;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!samples[i])
            continue;
        // A career with fewer than two suits hides the card it lacks.
        samples[i]->GetGameObject()->SetActive(i < careerSuits.size());
        // Must follow the SetActive above: with one suit, i = 1 hides the second box and stops
        // here, before careerSuits[1] would read past the end.
        if (i >= careerSuits.size())
            continue;
        // A sample is a level 1 word made up on the spot; it is not added to the user's words, so
        // it never enters the list below.
        auto sample = std::make_shared<Data::GodWordData>();
        sample->SetId(kSampleIds[i]);
        sample->SetEid(careerSuits[i]);
        sample->Level()->SetValue(1);
        _samples.push_back(sample);
        samples[i]->SetDescription(sample, [self](const std::shared_ptr<Data::GodWordData>& w) {
            if (self)
                self->Create(w);
        });
    }

    // Has to come after the reset above and before the loop, so that exactly this career is on
    // when the words are tested.
    _profession[career] = true;
    for (const auto& word : *Data::UserData::Instance().GodWords()) {
        // A word whose filter throws is logged and left out while the rest are still listed; the
        // continue keeps IsMatch from being read after a failed filter.
        try {
            word->ApplyFilter(&_profession);
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("EquipSupporterGodWordMenu: ") + e.what(),
                                      Flint::FlintLogType::UI);
            continue;
        }
        if (word->IsMatch())
            _listed.push_back(word);
    }
    // Highest Rank first, then highest Special; full ties keep the user's order. Keys (4,9),
    // (5,1), (5,3) come out as (5,3), (5,1), (4,9).
    std::stable_sort(_listed.begin(), _listed.end(), [](const auto& a, const auto& b) {
        const auto ka = std::pair{a->GetSortOrder(Data::SortType::Rank),
                                  a->GetSortOrder(Data::SortType::Special)};
        const auto kb = std::pair{b->GetSortOrder(Data::SortType::Rank),
                                  b->GetSortOrder(Data::SortType::Special)};
        return ka > kb;
    });
    // Depends on the user's own matching words only; visible samples do not count.
    platform::ui::UiTools::SetActive(_noItemSprite.Get(root), _listed.empty());
    for (const auto& word : _listed)
        InstantiateBox(word);
    // Laid out once, after the last card has been parented to the grid.
    if (auto* grid = _grid.Get(root))
        grid->Reposition();
}

// Adds one card to the grid. Without a prefab or a grid it adds none, though the word stays in
// _listed.
void EquipSupporterGodWordMenu::InstantiateBox(const std::shared_ptr<Data::GodWordData>& godWord) {
    const GameObject* root = GetGameObject();
    GameObject* prefab = _equipGodWordPrefab.Get(root);
    auto* grid = _grid.Get(root);
    if (!prefab || !grid)
        return;
    GameObject* go = Flint::FlintExtensions::Clone(prefab);
    go->GetTransform()->SetParent(grid->GetTransform(), false);
    // Switched on explicitly, so a template kept inactive still gives a visible card.
    go->SetActive(true);
    auto* box = go->GetComponent<GodWordBox>();
    platform::WeakRef<EquipSupporterGodWordMenu> self = this;
    box->SetDescription(godWord, [self](const std::shared_ptr<Data::GodWordData>& w) {
        if (self)
            self->OnClick(w);
    });
    // Recorded so that the next build can destroy it.
    _cards.push_back(box);
}

void EquipSupporterGodWordMenu::Create(const std::shared_ptr<Data::GodWordData>&) {}

void EquipSupporterGodWordMenu::OnClick(const std::shared_ptr<Data::GodWordData>&) {}

}  // namespace Orvex::GodWords
