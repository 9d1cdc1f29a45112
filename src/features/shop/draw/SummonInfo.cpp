/*
 * Fills the odds panel from the prepared draw pool and opens a supporter's detail from its cells.
 * Init writes the type names and chances into a fixed set of labels, then passes the ids of each
 * rarity to ShowLines, which remembers its rows in one list per rarity and rebuilds their cells on
 * each fill. Layout is requested through the RepositionNow flags of the row grids and the table.
 * OnEnable starts Delay, which requests the table's layout once more a frame later.
 */
#include "features/shop/draw/SummonInfo.h"

#include <algorithm>
#include <string>

#include "data/core/ConfigsExtensions.h"
#include "data/shop/DrawProbTable.h"
#include "features/shop/draw/DrawOperation.h"
#include "features/shop/draw/DrawResources.h"
#include "features/shop/draw/DrawSeams.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/ChildRefList.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/Mathf.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTable.h"
#include "platform/ui/UiWidget.h"
#include "state/records/SupporterData.h"
#include "ui/menu/MainMenuUIGroupManager.h"
#include "ui/menu/MenuBase.h"
#include "ui/widgets/FindPart.h"

namespace Orvex::Draw {
namespace {

using Config::DrawType;

constexpr const char* kDetailMenu = "SupporterDetailMenu";

struct Section {
    DrawType Type;
    const char* Prefix;
};
// Init pairs these entries by index with its headers and rows arrays, so all three must keep the
// order legendary, epic, rare.
constexpr Section kSections[] = {{DrawType::LegendarySupporter, "LineD"},
                                 {DrawType::EpicSupporter, "LineF"},
                                 {DrawType::RareSupporter, "LineH"}};

}  // namespace

// If the row lists were copied too, the first fill of the copy would find the source panel's rows
// alive, empty them and use them as its own.
SummonInfo::SummonInfo(const SummonInfo& other)
    : Flint::FlintBehaviour(other),
      _summonInfoLinePrefab(other._summonInfoLinePrefab),
      _summonSupporterPrefab(other._summonSupporterPrefab) {
    // The rows belong to the panel that made them; a copy starts without any.
    const platform::GameObject* source = other.GetGameObject();
    _lineLegendary.CopyFrom(other._lineLegendary, source);
    _lineEpic.CopyFrom(other._lineEpic, source);
    _lineRare.CopyFrom(other._lineRare, source);
    _bg.CopyFrom(other._bg, source);
    _summonName = Flint::ChildRefList<platform::ui::UiLabel>::Copy(other._summonName, source);
    _summonProp = Flint::ChildRefList<platform::ui::UiLabel>::Copy(other._summonProp, source);
    _table.CopyFrom(other._table, source);
}

void SummonInfo::Init(const IDrawUI& pool) {
    const auto pools = DrawResources::Loaded<Config::DrawProbTable>("draw pool");
    // This is a reference obtained through pools, so that handle is kept for the whole method.
    const Config::PreparedDrawPool& p = pools->GetPoolById(pool.PoolId());
    platform::GameObject* root = GetGameObject();

    const auto& types = p.Pool().pool();
    // Types beyond the number of name labels are not listed: 12 types with 10 labels show the
    // first 10.
    const std::size_t shown = std::min<std::size_t>(types.size(), _summonName.size());
    for (std::size_t i = 0; i < shown; ++i) {
        const Config::OneDrawTypeConfig& type = types.Get(static_cast<int>(i));
        if (auto* name = _summonName[i].Get(root)) {
            name->GetGameObject()->SetActive(true);
            name->SetText(Config::ConfigsExtensions::GetColorString(type.rank()) +
                          Flint::FlintExtensions::ToLocalization(type.name()));
        }
        // The chance labels are a list of their own, so the index is checked against its size as
        // well; a name can appear without a chance.
        if (i < _summonProp.size()) {
            if (auto* prop = _summonProp[i].Get(root)) {
                // The chance is the type's share of the pool's total weight: a prob of 25 in a
                // total of 1000 gives 0.025, which is then formatted as a percentage.
                const float chance =
                    static_cast<float>(type.prob()) / static_cast<float>(p.TotalProb());
                prop->SetText(platform::NumberFormat::Format(chance, "P2"));
            }
        }
    }
    for (std::size_t i = shown; i < _summonName.size(); ++i) {
        if (auto* name = _summonName[i].Get(root))
            name->GetGameObject()->SetActive(false);
    }
    // Two entries share a row, so an odd count rounds up: 5 entries need 3 rows, and the height
    // becomes 3 * 33 = 99.
    if (auto* bg = _bg.Get(root))
        bg->SetHeight(platform::Mathf::CeilToInt(static_cast<float>(shown) * 0.5f) * RowHeight);

    const platform::ui::ChildRef<platform::GameObject>* headers[] = {&_lineLegendary, &_lineEpic,
                                                                     &_lineRare};
    Lines* rows[] = {&_legendaryLines, &_epicLines, &_rareLines};
    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        const std::vector<std::uint32_t> ids = p.GetGoodsByType(kSections[s].Type);
        UI::Show(headers[s]->Get(root), !ids.empty());
        // Called for an empty section too, because this is what hides the rows left over from an
        // earlier pool.
        ShowLines(*rows[s], kSections[s].Prefix, ids);
    }
    Relayout();
}

void SummonInfo::ShowLines(Lines& lines, const std::string& lineName,
                           const std::vector<std::uint32_t>& supporters) {
    // Rounds up: 10 ids give 9 / 5 + 1 = 2 rows and 11 give 3. The empty case is handled apart
    // because size() - 1 is unsigned and would wrap to a huge number.
    const std::size_t rows = supporters.empty() ? 0 : (supporters.size() - 1) / CellsPerLine + 1;
    platform::ui::UiTable* table = _table.Get(GetGameObject());
    for (std::size_t r = 0; r < rows; ++r) {
        // A living row is emptied and shown again. Otherwise a new one is made under the table and
        // put in the same slot or appended, so the index in lines stays equal to the row number.
        platform::GameObject* line = r < lines.size() ? lines[r].Get() : nullptr;
        if (line) {
            Flint::FlintExtensions::DestroyAllChildren(line->GetTransform());
            line->SetActive(true);
        } else {
            if (!_summonInfoLinePrefab || !table)
                return;
            line = _summonInfoLinePrefab->Instantiate(table->GetGameObject());
            if (!line)
                return;
            line->SetName(lineName + std::to_string(r));
            if (r < lines.size())
                lines[r] = line;  // the row made before is gone
            else
                lines.emplace_back(line);
        }
        // The last row may be short: with 12 ids, row 2 ends at min(12, 15) = 12 and holds the ids
        // at indices 10 and 11.
        const std::size_t end = std::min(supporters.size(), (r + 1) * CellsPerLine);
        for (std::size_t i = r * CellsPerLine; i < end && _summonSupporterPrefab; ++i) {
            platform::GameObject* cell = _summonSupporterPrefab->Instantiate(line);
            if (!cell)
                continue;
            const std::uint32_t id = supporters[i];
            if (auto* box = cell->GetComponentInChildren<Supporters::SupporterBoxBase>(true))
                box->SetDescription(id, Supporters::SupporterBoxBase::Click{});
            // Only a cell with a collider gets a click handler. The handler carries just the id
            // and calls a static method, so it does not depend on the panel.
            if (cell->GetComponent<platform::ui::UiCollider>())
                platform::ui::UiEventListener::Get(cell)->onClick.Replace(
                    [id](platform::GameObject*) { OpenSupporterDetail(id); });
        }
        if (auto* grid = line->GetComponent<platform::ui::UiGrid>())
            grid->RepositionNow = true;
    }
    // Surplus rows lose their cells but stay in the list for a larger pool: going from 11 ids to 4
    // hides rows 1 and 2.
    for (std::size_t r = rows; r < lines.size(); ++r) {
        if (platform::GameObject* line = lines[r].Get()) {
            Flint::FlintExtensions::DestroyAllChildren(line->GetTransform());
            line->SetActive(false);
        }
    }
}

void SummonInfo::OpenSupporterDetail(std::uint32_t supporterId) {
    auto* main = UI::MainMenuUIGroupManager::Instance();
    if (!main) {
        Flint::FlintLog::LogError("draw odds: no main menu group to open the supporter detail",
                                  Flint::FlintLogType::UI);
        return;
    }
    // The menu is given a fresh record built here, so the player's own supporter data is neither
    // read nor changed.
    auto shown = std::make_shared<Data::SupporterData>();
    shown->SetID(supporterId);
    shown->SkillLevel()->SetValue(1);
    shown->Exp()->SetValue(0);
    shown->Level()->SetValue(1);
    shown->Rank()->SetValue(1);
    // If the first-gain hook is not set, that is reported through Skipped and the pop of the menu
    // goes ahead without it.
    main->popMenu<UI::MenuBase>(
        kDetailMenu,
        [](UI::MenuBase* menu) {
            if (const auto& firstGain = DrawSeams::Current().SupporterDetailMenuShowAsFirstGain)
                firstGain(menu);
            else
                DrawSeams::Skipped("SupporterDetailMenuShowAsFirstGain");
        },
        true, UI::MenuBase::Param{shown});
}

platform::Routine SummonInfo::Delay() {
    // The panel may be destroyed during the frame of waiting, so it is reached again through the
    // weak reference.
    platform::WeakRef<SummonInfo> self = this;
    co_await platform::NextFrame{};
    if (SummonInfo* panel = self.Get())
        panel->Relayout();
}

void SummonInfo::OnEnable() {
    StartCoroutine(Delay());
}

void SummonInfo::Relayout() {
    if (auto* table = _table.Get(GetGameObject()))
        table->RepositionNow = true;
}

}  // namespace Orvex::Draw
