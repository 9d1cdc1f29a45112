// The supporter-artifact list tests: the artifact fixture with the supporter-artifact templates, the
// vault opened on its supporter-artifact page, and the ids a list shows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ArtifactFixture.h"
#include "data/progression/SystemUnlockType.h"
#include "features/gear/artifacts/AllSupporterArtifactMenu.h"
#include "features/gear/artifacts/FilterableSupporterArtifactView.h"
#include "features/gear/artifacts/SupporterArtifactLayouts.h"
#include "features/gear/artifacts/VaultMenuLogic.h"
#include "platform/ui/UiButton.h"
#include "state/records/SupporterArtifactData.h"
#include "state/records/SupporterArtifactDataForUI.h"
#include "ui/widgets/SorterAndFilter.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::Artifacts::Test {

// Signs on to the artifact fixture what the list tests share: the installed templates, a way to
// open the page, and readers for what it lists. OpenPage fills vault, page and view, which are
// null until then, so Filter, Bag and the tests' use of view must come after it. Ids reads pieces
// from a whole list in its order, while Shown and CellOf see only the cells now on display.
// AddPiece edits a character record, whereas Piece builds a client record that a test adds to the
// store itself.
class SupporterArtifactListFixture : public ArtifactFixture {
protected:
    using Quality = UI::SorterAndFilter::QualityMap;
    using Element = UI::SorterAndFilter::ElementMap;
    using Career = UI::SorterAndFilter::CareerMap;
    using Slot = UI::SorterAndFilter::SlotMap;

    // The sample gear's fourteen pieces, best quality, level and kind first.
    static std::vector<std::uint32_t> AllInOrder() {
        return {56, 34, 41, 54, 51, 52, 31, 33, 32, 43, 53, 44, 42, 55};
    }
    static Quality AllQualities() {
        return {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}};
    }
    // General has its own entry here, though a map without it lets General pieces through as well.
    // An empty career map lists nothing, so this is the map for "no restriction".
    static Career AllCareers() {
        using Config::SupporterCareer;
        return {{SupporterCareer::Warrior, true}, {SupporterCareer::Assassin, true},
                {SupporterCareer::Mage, true},    {SupporterCareer::Archer, true},
                {SupporterCareer::Oracle, true},  {SupporterCareer::General, true}};
    }
    // Slots work by what is true: a slot that is false or absent is filtered out. Qualities
    // differ, as an absent quality passes.
    static Slot AllSlots() { return {{1, true}, {2, true}, {3, true}, {4, true}}; }

    void SetUp() override {
        ArtifactFixture::SetUp();
        Supporters::SupporterCardSeams::Reset();
        SupporterArtifactLayouts::Install();
    }
    void TearDown() override {
        Supporters::SupporterCardSeams::Reset();
        ArtifactFixture::TearDown();
    }

    // Opens the vault on its supporter-artifact page (the system unlocked).
    void OpenPage() {
        UserData::Instance().SystemUnlock()->SetValue(
            static_cast<std::int64_t>(Config::SystemUnlockType::SupporterArtifact));
        // The unlock value is written before the menu opens and the tab is switched.
        vault = Open<VaultMenuLogic>(Main, VaultMenuLogic::MenuName);
        ASSERT_NE(vault, nullptr);
        vault->TabToFunction2();
        Step(2);
        // The cast gives null for a page of another type, which the next check reports before
        // anything uses it.
        page =
            dynamic_cast<AllSupporterArtifactMenu*>(vault->_artifact.Get(vault->GetGameObject()));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->GetGameObject()->ActiveInHierarchy());
        view = page->View();
        ASSERT_NE(view, nullptr);
    }
    // Goes through the page's own filter widget, so the link from widget to list is tested too.
    void Filter(const Quality& q, const Element& e, const Career& c, const Slot& s) {
        page->_filter.Get(page->GetGameObject())->SetFilterType(q, e, c, s);
    }
    std::string Bag() const { return Text(page->_bagContent.Get(page->GetGameObject())); }

    template <class Wrappers>
    static std::vector<std::uint32_t> Ids(const Wrappers& wrappers) {
        std::vector<std::uint32_t> ids;
        for (const auto& w : wrappers)
            ids.push_back(w->Data()->ID());
        return ids;
    }
    // The pieces the visible cells show, top first.
    static std::vector<std::uint32_t> Shown(const UI::ReuseItemScrollView<ArtifactRef>& list) {
        std::vector<std::uint32_t> ids;
        for (const auto& [index, item] : list.ShowedList()) {
            auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item);
            // A cell without a piece, or an item of another type, counts as 0. The result keeps
            // one entry per visible cell, so positions can be compared.
            ids.push_back(cell && cell->Data() ? cell->Data()->ID() : 0);
        }
        return ids;
    }
    // Null means that no visible cell shows the piece; it may still be in the list but scrolled
    // out of sight.
    static SupporterArtifactBoxTavern* CellOf(const UI::ReuseItemScrollView<ArtifactRef>& list,
                                              std::uint32_t id) {
        for (const auto& [index, item] : list.ShowedList()) {
            auto* cell = dynamic_cast<SupporterArtifactBoxTavern*>(item);
            if (cell && cell->Data() && cell->Data()->ID() == id)
                return cell;
        }
        return nullptr;
    }
    // Runs a cell's button as a touch does (clones of one template share their object paths).
    template <class Cell>
    static void Press(Cell* cell) {
        // A missing cell fails the test here and returns before the button is reached. The ASSERT
        // macros need a void function, which is why Press returns nothing.
        ASSERT_NE(cell, nullptr);
        cell->_btnArrange.Get(cell->GetGameObject())->OnClick();
    }
    static void AddPiece(CharacterDataProto& r, std::uint32_t id, std::uint32_t eid,
                         std::uint32_t level) {
        auto* piece = r.add_supporterartifacts();
        piece->set_id(id);
        piece->set_eid(eid);
        piece->set_level(level);
    }
    // The record is not in the store until the caller adds it, and the local server's record is
    // not touched.
    static std::shared_ptr<Data::SupporterArtifactData> Piece(std::uint32_t id, std::uint32_t eid,
                                                              std::uint32_t level = 1) {
        auto piece = std::make_shared<Data::SupporterArtifactData>();
        piece->SetID(id);
        piece->SetEID(eid);
        piece->Level()->SetValue(level);
        return piece;
    }

    VaultMenuLogic* vault = nullptr;
    AllSupporterArtifactMenu* page = nullptr;
    FilterableSupporterArtifactView* view = nullptr;
};

}  // namespace Orvex::Artifacts::Test
