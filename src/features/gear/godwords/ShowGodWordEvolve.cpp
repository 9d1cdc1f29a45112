#include "features/gear/godwords/ShowGodWordEvolve.h"

#include <algorithm>
#include <any>
#include <exception>
#include <utility>

#include "Configs/GodWords.pb.h"
#include "Configs/GodWordsLimit.pb.h"
#include "data/gear/GodWordsLimitTable.h"
#include "data/gear/GodWordsTable.h"
#include "data/hero/BattlePointRules.h"
#include "data/idle/TowerLoadedTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "features/gear/godwords/GodWordEntry.h"
#include "features/gear/godwords/GodWordRequests.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"
#include "state/model/UserDataIncludes.h"
#include "state/records/BuildingData.h"
#include "state/records/GodWordData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/widgets/AttributeEntry.h"

namespace Orvex::GodWords {
namespace {

using platform::GameObject;
using platform::ui::UiTools;

constexpr std::int32_t kTitleText = 10806;           // "{0}阶{1}"
constexpr std::int32_t kConditionUnmetText = 10807;  // "进阶条件未满足"
constexpr std::uint32_t kVault = 6;

bool AllInserted(const Data::GodWordData& godWord) {
    const auto slots = godWord.GetInsertState();
    return std::find(slots.begin(), slots.end(), false) == slots.end();
}

}  // namespace

ShowGodWordEvolve::ShowGodWordEvolve(const ShowGodWordEvolve& other)
    : Flint::FlintBehaviour(other) {
    const GameObject* source = other.GetGameObject();
    _title.CopyFrom(other._title, source);
    _evolveCondition.CopyFrom(other._evolveCondition, source);
    _evolveGo.CopyFrom(other._evolveGo, source);
    _fullLevelGo.CopyFrom(other._fullLevelGo, source);
    _attributePrefab.CopyFrom(other._attributePrefab, source);
    _grid.CopyFrom(other._grid, source);
    _btnEvolve.CopyFrom(other._btnEvolve, source);
}

ShowGodWordEvolve::~ShowGodWordEvolve() {
    _levelDis.Dispose();  // also for one that never woke (no OnDestroy)
    _vaultDis.Dispose();
}

void ShowGodWordEvolve::OnDestroy() {
    _levelDis.Dispose();
    _vaultDis.Dispose();
}

void ShowGodWordEvolve::Show(const std::shared_ptr<Data::GodWordData>& godWord) {
    if (!godWord)
        return;
    _levelDis.Dispose();
    _vaultDis.Dispose();
    platform::WeakRef<ShowGodWordEvolve> self = this;
    _levelDis = godWord->ObserveChanges().Skip(6).Subscribe([self, godWord](platform::rx::Unit) {
        if (self)
            self->UpdateUI(godWord);
    });
}

void ShowGodWordEvolve::UpdateUI(const std::shared_ptr<Data::GodWordData>& godWord) {
    const GameObject* root = GetGameObject();
    const std::uint32_t max = Config::GodWordsLimitTable::MaxLevel();
    const std::uint32_t level = godWord->GetLevel();
    try {
        const auto& suit =
            Config::TowerLoadedTable::Of<Config::GodWordsTable>()->GetGodWordSuitConfig(
                godWord->Eid());
        if (auto* title = _title.Get(root))
            title->SetText(UI::TranslationManager::FormatById(
                kTitleText, level, Flint::FlintExtensions::ToLocalization(suit.name())));
        UiTools::SetActive(_fullLevelGo.Get(root), level >= max);
        UiTools::SetActive(_evolveGo.Get(root), level < max);
        ShowAttributes(*godWord);
    } catch (const std::exception& e) {
        // The panel stays partly filled.
        Flint::FlintLog::LogError(std::string("god word evolution: ") + e.what(),
                                  Flint::FlintLogType::UI);
        return;
    }
    _vaultDis.Dispose();
    if (level >= max)
        return;
    ShowCondition(godWord);
    if (auto* evolve = _btnEvolve.Get(root)) {
        const std::weak_ptr<Data::GodWordData> word = godWord;
        evolve->SetOnClick([word] {
            const auto held = word.lock();
            if (!held)
                return;
            if (held->GetLevel() < Config::GodWordsLimitTable::MaxLevel() && AllInserted(*held)) {
                if (auto* rest = Net::OXRestClient::Instance())
                    GodWords::EvolveGodWord(*rest, held->Id());
                return;
            }
            Data::StateTargets::Current().PopFloatingBar(
                UI::TranslationManager::GetTransResultById(kConditionUnmetText));
        });
    }
}

void ShowGodWordEvolve::ShowAttributes(const Data::GodWordData& godWord) {
    Config::BattlePointRules::BuffDictionary buffs;
    Config::BattlePointRules::AddSupporterGodWordBuff(&godWord, buffs);
    GameObject* prefab = _attributePrefab.Get(GetGameObject());
    auto* grid = _grid.Get(GetGameObject());
    std::size_t k = 0;
    std::vector<platform::WeakRef<UI::AttributeEntry>> made;
    for (const auto& [id, value] : buffs) {
        UI::AttributeEntry* row = k < _entries.size() ? _entries[k].Get() : nullptr;
        if (!row && prefab && grid) {
            GameObject* go = Flint::FlintExtensions::Clone(prefab);
            go->GetTransform()->SetParent(grid->GetTransform(), false);
            row = go->GetComponent<UI::AttributeEntry>();
            made.push_back(row);
        }
        if (row) {
            row->GetGameObject()->SetActive(true);
            row->SetDescription(id, value);
        }
        ++k;
    }
    for (std::size_t i = buffs.size(); i < _entries.size(); ++i) {
        if (auto* row = _entries[i].Get())
            row->GetGameObject()->SetActive(false);
    }
    _entries.insert(_entries.end(), made.begin(), made.end());
    if (grid)
        grid->Reposition();
}

void ShowGodWordEvolve::ShowCondition(const std::shared_ptr<Data::GodWordData>& godWord) {
    const GameObject* root = GetGameObject();
    platform::WeakRef<platform::ui::UiButton> evolve = _btnEvolve.Get(root);
    platform::WeakRef<platform::ui::UiLabel> condition = _evolveCondition.Get(root);
    const auto setState = [evolve, condition](bool enabled, const std::string* text) {
        if (evolve)
            evolve->SetIsEnabled(enabled);
        if (condition) {
            condition->GetGameObject()->SetActive(text != nullptr);
            if (text)
                condition->SetText(*text);
        }
    };
    if (!AllInserted(*godWord)) {
        setState(false, nullptr);
        return;
    }
    const auto vault =
        Data::FindFirst(Data::UserData::Instance().Buildings(),
                        [](const Data::BuildingData& b) { return b.ID() == kVault; });
    if (!vault) {
        Flint::FlintLog::LogError("god word evolution: the player has no vault",
                                  Flint::FlintLogType::UI);
        setState(false, nullptr);
        return;
    }
    const std::weak_ptr<Data::GodWordData> word = godWord;
    _vaultDis = vault->Level()->Subscribe([word, setState](std::uint32_t) {
        const auto held = word.lock();
        if (!held)
            return;
        try {
            const auto& row =
                Config::TowerLoadedTable::Of<Config::GodWordsLimitTable>()->GetGodWordLimitConfig(
                    held->GetLevel() + 1);
            const auto conditions = Config::TowerLoadedTable::Of<Config::UnlockConditionsTable>();
            if (Config::GodWordsLimitTable::CanUnlock(row, Data::UserData::Instance(),
                                                      *conditions)) {
                setState(true, nullptr);
            } else {
                const std::string text =
                    conditions->GetUnlockDescription(row.unlock(), row.unlockparam());
                setState(false, &text);
            }
        } catch (const std::exception& e) {
            Flint::FlintLog::LogError(std::string("god word evolution: ") + e.what(),
                                      Flint::FlintLogType::UI);
            setState(false, nullptr);
        }
    });
}

// ---- GodWordDetailMenu ----

GodWordDetailMenu::GodWordDetailMenu(const GodWordDetailMenu& other) : UI::MenuBase(other) {
    const GameObject* source = other.GetGameObject();
    _evolve.CopyFrom(other._evolve, source);
    _entry.CopyFrom(other._entry, source);
    _btnReturn.CopyFrom(other._btnReturn, source);
}

platform::Routine GodWordDetailMenu::Init(Param param) {
    platform::WeakRef<GodWordDetailMenu> self = this;
    if (auto* back = _btnReturn.Get(GetGameObject())) {
        back->SetOnClick([self] {
            if (self)
                self->unpopMe();
        });
    }
    if (!param.empty()) {
        if (const auto* word = std::any_cast<std::shared_ptr<Data::GodWordData>>(&param[0]))
            ShowGodWord(*word);
    }
    co_await UI::MenuBase::Init();
}

void GodWordDetailMenu::ShowGodWord(const std::shared_ptr<Data::GodWordData>& godWord) {
    if (auto* evolve = _evolve.Get(GetGameObject()))
        evolve->Show(godWord);
    if (auto* entry = _entry.Get(GetGameObject()))
        entry->Show(godWord);
}

}  // namespace Orvex::GodWords
