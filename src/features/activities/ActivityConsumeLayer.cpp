/*
 * Builds a list of spending rewards, one row per configured tier, and keeps it in step with the
 * player's diamond spending and claim flags. Awake fills in the object references, and Start then
 * subscribes the spending label and creates the rows, so the references must be in place first.
 * Each row watches the shared spending value, plus its own claim flag when there is one, and both
 * lead to ShowRow. ShowRow reads the current state again instead of relying on the value it was
 * notified with. The subscriptions are held in _watches until OnDestroy.
 */
#include "features/activities/ActivityConsumeLayer.h"

#include <string>
#include <string_view>

#include "data/activities/ActivityConsumeTable.h"
#include "data/core/ItemTable.h"
#include "data/gear/GemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/activities/ActivityWidgets.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "state/records/ActivityPointData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

// Base item id for gems: the item row that names a gem is this id plus its level, so level 3 is
// looked up as 102103.
constexpr std::uint32_t kGemBundle = 102100;
// A reward's name and count: "金币x1000", "Gold x1000".
constexpr std::string_view kRewardFormat = "{0}x{1}";

void SetText(GameObject* go, const std::string& text) {
    if (auto* label = go ? go->GetComponent<platform::ui::UiLabel>() : nullptr)
        label->SetText(text);
}

// Checks for row 1 before reading the config. A null result means the table or that row is absent,
// and callers must stop there. The pointer refers to data inside the table, so it is not the
// caller's to free.
const Config::ActivityConsumeConfig* ConsumeConfig() {
    const auto table = Config::ActivityConsumeTable::Instance();
    if (!table || !table->Contents().Contains(1u)) {
        Flint::FlintLog::LogError("ActivityConsume: no ActivityConsume row");
        return nullptr;
    }
    return &table->Config();
}

// The reward's name before its count; empty when its row is missing.
std::string RewardName(std::uint32_t kind, std::uint32_t id, std::int64_t& num) {
    switch (kind) {
        case 1: {
            const auto items = Config::ItemTable::Instance();
            std::uint32_t shown = id;
            // For gems, num comes in as a total and goes out as the count of gems at the
            // calculated level. If the calculation gives level 3 and count 2, the name comes from
            // row 102103 and num becomes 2. Other kinds leave num unchanged.
            if (id == kGemBundle) {
                const auto [level, count] = Config::GemTable::CalculateGemLevelAndCount(num);
                shown = kGemBundle + level;
                num = count;
            }
            const auto* row = items ? items->Contents().Find(shown) : nullptr;
            return row ? items->GetName(row->value()) : std::string();
        }
        case 2: {
            const auto table = Config::SupportTable::Instance();
            const auto* row = table ? table->Contents().Find(id) : nullptr;
            return row ? table->GetName(row->value()) : std::string();
        }
        case 3: {
            const auto table = Config::SupportArtifactTable::Instance();
            const auto* row = table ? table->Contents().Find(id) : nullptr;
            return row ? Artifacts::SupporterArtifactBox::GetNameTranslation(row->value().name())
                       : std::string();
        }
        case 4: {
            const auto table = Config::ShowTable::Instance();
            const auto* row = table ? table->GetShowConfig(id) : nullptr;
            return row ? table->GetName(*row) : std::string();
        }
        default:
            return {};
    }
}

}  // namespace

// Looks up a child by name only where the reference is not already set, so an existing assignment
// wins.
void ActivityConsumeLayer::Awake() {
    GameObject* root = GetGameObject();
    if (!_currentPoint)
        _currentPoint = root->Find("currentPoint");
    if (!_rewardGrid)
        _rewardGrid = root->Find("grid");
    if (!_rewardPref)
        _rewardPref = root->Find("pref");
}

void ActivityConsumeLayer::Start() {
    // The template is hidden so that only its copies appear; each copy is activated separately
    // when its row is built.
    if (_rewardPref)
        _rewardPref->SetActive(false);
    Subscribe();
    InitRewardLayer();
}

void ActivityConsumeLayer::OnDestroy() {
    _watches.Dispose();
}

void ActivityConsumeLayer::Subscribe() {
    // The callback holds a weak reference, so the subscription does not keep the layer alive and
    // does nothing once the layer is gone.
    platform::WeakRef<ActivityConsumeLayer> self = this;
    _watches.Add(Data::UserData::Instance().DiamondConsume()->Subscribe([self](std::int64_t spent) {
        if (self)
            SetText(self->_currentPoint.Get(), std::to_string(spent));
    }));
}

void ActivityConsumeLayer::InitRewardLayer() {
    GameObject* grid = _rewardGrid.Get();
    const auto* config = ConsumeConfig();
    const auto claims = Data::UserData::Instance().ActivityConsumeData();
    // Without the grid, template, config or claim data, no rows are built, and nothing here tries
    // again later.
    if (!grid || !_rewardPref || !config || !claims)
        return;
    // Sorting goes by object name, which is why rows are named from 3000 up. Equal-length names
    // keep text order equal to tier order: 3002 sorts before 3010, while plain 2 would sort after
    // 10.
    if (auto* layout = grid->GetComponent<platform::ui::UiGrid>())
        layout->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    platform::WeakRef<ActivityConsumeLayer> self = this;
    for (int i = 0; i < config->rewards_size(); ++i) {
        const auto& tier = config->rewards(i);
        GameObject* row = GameObject::Instantiate(_rewardPref.Get());
        row->SetName(std::to_string(3000 + i));
        row->SetActive(true);
        row->GetTransform()->SetParent(grid->GetTransform(), false);
        row->GetTransform()->SetLocalPosition({0, 0, 0});
        row->GetTransform()->SetLocalScale({1, 1, 1});
        SetText(row->Find("name"),
                UI::TranslationManager::FormatById(kTitleTextId, tier.consume()));
        ShowType4Reward(static_cast<std::int32_t>(tier.itemtype()), tier.item(), tier.num(), row,
                        false);
        // A copy, because RewardName may overwrite it for gems; the icon call above receives the
        // configured amount.
        std::int64_t num = tier.num();
        const std::string name = RewardName(tier.itemtype(), tier.item(), num);
        // Kinds outside 1 to 4 have no name, so their description keeps the template's text.
        if (tier.itemtype() >= 1 && tier.itemtype() <= 4)
            SetText(row->Find("desc"),
                    UI::TranslationManager::Format(
                        UI::TranslationManager::GetTermTranslation(kRewardFormat), name, num));
        if (GameObject* btn = row->Find("btnGet")) {
            // The tier index is captured by value, so each button claims its own tier. The client
            // is fetched at click time, and without one the click does nothing.
            platform::ui::UiEventListener::ReplaceClick(btn, [i] {
                if (auto* rest = Net::OXRestClient::Instance())
                    Activities::GetReward_ActivityConsume(*rest, i, {});
            });
        }
        // The layer and the row can go away separately, so the callback checks both before
        // drawing.
        platform::WeakRef<GameObject> held = row;
        auto redraw = [self, held, i](auto) {
            if (self && held)
                self->ShowRow(i, held.Get());
        };
        // A tier may have no flag entry, or a null one; its row is then redrawn only through the
        // spending subscription below.
        if (const auto flag = claims->IsRewardGet().find(i);
            flag != claims->IsRewardGet().end() && flag->second)
            _watches.Add(flag->second->Subscribe(redraw));
        _watches.Add(Data::UserData::Instance().DiamondConsume()->Subscribe(redraw));
    }
    if (auto* layout = grid->GetComponent<platform::ui::UiGrid>())
        layout->Reposition();
}

// Redraws one tier's row from current data. The index serves both as the position in the config's
// rewards and as the key of the claim flag.
void ActivityConsumeLayer::ShowRow(std::int32_t index, GameObject* row) {
    const auto* config = ConsumeConfig();
    const auto claims = Data::UserData::Instance().ActivityConsumeData();
    if (!config || !claims || index >= config->rewards_size())
        return;
    const auto& flags = claims->IsRewardGet();
    const auto flag = flags.find(index);
    // A missing or null flag counts as not yet taken.
    const bool taken = flag != flags.end() && flag->second && flag->second->Value();
    ShowTierRow(row, index, taken,
                Config::ActivityConsumeTable::CanClaim(
                    config->rewards(index), Data::UserData::Instance().DiamondConsume()->Value()));
    // Lays the grid out again after a row changes, skipping this if the grid or its layout
    // component is gone.
    if (auto* layout = _rewardGrid ? _rewardGrid->GetComponent<platform::ui::UiGrid>() : nullptr)
        layout->Reposition();
}

}  // namespace Orvex::Activities
