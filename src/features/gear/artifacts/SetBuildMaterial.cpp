/*
 * Collects four material amounts and a gold amount, has them checked against the player's holdings
 * and sends the build request. Init wires the controls and hands each adjuster a shared amount
 * property with its bounds, so it has to run before Show or ApplyCost, which rely on those bounds.
 * Show then fills the controls from the stored build record or with the least amounts. Gold that
 * is typed, multiplied or restored ends in SetCount, which keeps the number, the input field and
 * the label in step. OnBuildClick reads the resulting amounts and stops at the first check that
 * fails.
 */
#include "features/gear/artifacts/SetBuildMaterial.h"

#include <algorithm>

#include "Messages/BuildArtifactMsg.pb.h"
#include "data/gear/SupportArtifactTable.h"
#include "features/gear/artifacts/ArtifactRequests.h"
#include "framework/ChildRefList.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/NumberParse.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserDataIncludes.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/ItemBox.h"
#include "ui/widgets/MenuBaseExtensions.h"
#include "ui/widgets/NumberAdjustor.h"

namespace Orvex::Artifacts {
namespace {

using Config::SupportArtifactTable;
using Data::UserData;

constexpr std::uint32_t kSmithy = 2;
constexpr std::uint32_t kGold = 100001;
constexpr std::uint32_t kMaterialIds[SetBuildMaterial::kMaterials] = {
    SupportArtifactTable::MATERIAL_A_ID, SupportArtifactTable::MATERIAL_B_ID,
    SupportArtifactTable::MATERIAL_C_ID, SupportArtifactTable::MATERIAL_D_ID};

// A negative balance counts as 0. WithinGold needs this, because std::clamp is undefined when its
// upper bound lies below its lower one.
std::int64_t HeldGold() {
    return std::max<std::int64_t>(UserData::Instance().Gold()->Value(), 0);
}

std::int64_t WithinGold(std::int64_t amount) {
    return std::clamp<std::int64_t>(amount, 0, HeldGold());
}

void Shortage() {
    UI::KZExtensions::PopFloatingBar(
        UI::TranslationManager::GetTransResultById(SetBuildMaterial::kShortageTextId));
}

}  // namespace

// References are copied relative to the source's game object. The amount properties, the gold
// count and the subscriptions keep their defaults, so a copy has no amounts of its own until its
// Init runs.
SetBuildMaterial::SetBuildMaterial(const SetBuildMaterial& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _adjustor = Flint::ChildRefList<UI::NumberAdjustor>::Copy(other._adjustor, source);
    for (std::size_t i = 0; i < kMaterials; ++i)
        _materialIcon[i].CopyFrom(other._materialIcon[i], source);
    _btnBuild.CopyFrom(other._btnBuild, source);
    _btnMultiplyTen.CopyFrom(other._btnMultiplyTen, source);
    _btnMultiplyHundred.CopyFrom(other._btnMultiplyHundred, source);
    _btnMultiplyThousand.CopyFrom(other._btnMultiplyThousand, source);
    _input.CopyFrom(other._input, source);
    _showedCount.CopyFrom(other._showedCount, source);
}

SetBuildMaterial::~SetBuildMaterial() {
    _subscriptions.Dispose();
}

void SetBuildMaterial::OnDestroy() {
    _subscriptions.Dispose();
    Flint::FlintBehaviour::OnDestroy();
}

// Positions matter: entry i belongs to material i, so an unresolved adjuster stays in the list as
// null and the callers test each entry.
std::vector<UI::NumberAdjustor*> SetBuildMaterial::Adjusters() const {
    std::vector<UI::NumberAdjustor*> adjusters;
    for (const auto& ref : _adjustor)
        adjusters.push_back(ref.Get(GetGameObject()));
    return adjusters;
}

void SetBuildMaterial::Init() {
    const platform::GameObject* root = GetGameObject();
    // The handlers below capture this weak reference and test it, so a click, an edit or a level
    // change arriving after the panel is gone does nothing.
    platform::WeakRef<SetBuildMaterial> self = this;
    if (auto* build = _btnBuild.Get(root)) {
        build->SetOnClick([self] {
            if (self)
                self->StartCoroutine(self->OnBuildClick());
        });
    }
    const std::pair<platform::ui::UiButton*, std::int32_t> multiplies[] = {
        {_btnMultiplyTen.Get(root), 10},
        {_btnMultiplyHundred.Get(root), 100},
        {_btnMultiplyThousand.Get(root), 1000}};
    for (const auto& [button, multiple] : multiplies) {
        if (button)
            button->SetOnClick([self, m = multiple] {
                if (self)
                    self->MultiplyGold(m);
            });
    }
    // Ends the level subscription of an earlier Init while leaving the container usable for the
    // one added below.
    _subscriptions.Clear();
    UserData& user = UserData::Instance();
    const std::int64_t cap =
        SupportArtifactTable::GetMaxCountBySmithyLevel(user.GetBuildingLevelByID(kSmithy));
    const auto adjusters = Adjusters();
    for (std::size_t i = 0; i < kMaterials; ++i) {
        // The adjuster and this panel share the property: Amounts later reads this same object.
        _materialsCount[i] = std::make_shared<platform::rx::ReactiveProperty<std::int64_t>>(0);
        if (i < adjusters.size() && adjusters[i])
            adjusters[i]->Init(_materialsCount[i], kLeastAmount, cap);
    }
    for (const auto& building : *user.Buildings()) {
        if (!building || building->ID() != kSmithy)
            continue;
        // Subscribing replays the current level, which the cap above already covers, so Skip(1)
        // leaves just the later changes. They move the upper bound and not the lower one.
        _subscriptions.Add(building->Level()->Skip(1).Subscribe([self](std::uint32_t level) {
            if (!self)
                return;
            const auto all = self->Adjusters();
            for (std::size_t i = 0; i < kMaterials && i < all.size(); ++i) {
                if (all[i])
                    all[i]->UpdateMaxValue(SupportArtifactTable::GetMaxCountBySmithyLevel(level));
            }
        }));
        break;
    }
    // Adjusters past the fourth have no amount property behind them and are hidden.
    for (std::size_t i = kMaterials; i < adjusters.size(); ++i) {
        if (adjusters[i])
            adjusters[i]->GetGameObject()->SetActive(false);
    }
    for (std::size_t i = 0; i < kMaterials; ++i) {
        if (auto* icon = _materialIcon[i].Get(root))
            icon->SetDescription(kMaterialIds[i]);
    }
    if (auto* input = _input.Get(root)) {
        platform::WeakRef<platform::ui::UiInputField> field = input;
        input->OnChange.Add([self, field] {
            if (self && field)
                self->OnNumInput(field->Value());
        });
    }
    // The field's handler is already attached here, but the flag in SetCount keeps it from taking
    // this 0 as typed input.
    SetCount(0);
}

void SetBuildMaterial::Show() {
    const auto& build = UserData::Instance().ArtifactBuild()->Value();
    if (build) {
        ApplyCost({build->cost().begin(), build->cost().end()}, build->goldcost());
        return;
    }
    for (auto* adjuster : Adjusters()) {
        if (adjuster)
            adjuster->SetNumber(kLeastAmount);
    }
}

// With bounds 100 to 1000 and a cost of {250, 50}, the adjusters get 250, 100, 100 and 100: the
// second is raised to the minimum and the last two have no entry. Taking the larger of both bounds
// as the upper one keeps std::clamp defined even if a cap falls below the minimum.
void SetBuildMaterial::ApplyCost(const std::vector<std::int64_t>& cost, std::int64_t gold) {
    const auto adjusters = Adjusters();
    for (std::size_t i = 0; i < adjusters.size(); ++i) {
        auto* adjuster = adjusters[i];
        if (!adjuster)
            continue;
        // Clamped here in whole numbers first: the adjuster's own clamp is in single precision.
        const std::int64_t amount =
            i < cost.size() ? std::clamp(cost[i], adjuster->MinValue,
                                         std::max(adjuster->MinValue, adjuster->MaxValue))
                            : kLeastAmount;
        adjuster->SetNumber(amount);
    }
    SetCount(gold);
}

void SetBuildMaterial::SetCount(std::int64_t count) {
    _count = count;
    const platform::GameObject* root = GetGameObject();
    if (auto* input = _input.Get(root)) {
        const std::string text = std::to_string(count);
        // The field is rewritten when its text differs from the amount kept. Typing 500 with 300
        // gold held arrives here as 300, so the field changes to 300 as well.
        if (input->Value() != text) {
            // The field's own change is no typed input: an amount set here stays unclamped.
            _settingText = true;
            input->SetValue(text);
            _settingText = false;
        }
    }
    if (auto* label = _showedCount.Get(root))
        label->SetText(UI::MenuBaseExtensions::ToFormattedString(count));
}

void SetBuildMaterial::OnNumInput(const std::string& text) {
    if (_settingText)
        return;
    std::int64_t value = 0;
    if (platform::NumberParse::TryParse(text, value))
        SetCount(WithinGold(value));
}

// With 3000 gold held, an amount of 20 times 100 gives 2000, and another times 10 gives 20000,
// which is cut to 3000. Zero is handled first because a product would leave it at zero.
void SetBuildMaterial::MultiplyGold(std::int32_t multiple) {
    if (_count == 0) {
        SetCount(multiple);
        return;
    }
    std::int64_t product = 0;
    // After an overflow the product holds a wrapped value that could pass the clamp as a plausible
    // amount, so it is discarded.
    if (__builtin_mul_overflow(_count, static_cast<std::int64_t>(multiple), &product)) {
        SetCount(HeldGold());
        return;
    }
    SetCount(WithinGold(product));
}

// The order is that of kMaterialIds, which Purchase receives alongside. A property not yet created
// by Init counts as 0.
std::vector<std::int64_t> SetBuildMaterial::Amounts() const {
    std::vector<std::int64_t> amounts;
    for (const auto& count : _materialsCount)
        amounts.push_back(count ? count->Value() : 0);
    return amounts;
}

platform::Routine SetBuildMaterial::OnBuildClick() {
    // Taken once before the first wait, so the material amounts that are checked are also the ones
    // sent.
    const std::vector<std::int64_t> amounts = Amounts();
    platform::Task<Net::OXRestClient*> materials = UI::MenuBaseExtensions::Purchase(
        nullptr, std::vector<std::uint32_t>(std::begin(kMaterialIds), std::end(kMaterialIds)),
        amounts);
    if (!co_await materials) {
        Shortage();
        co_return;
    }
    platform::Task<Net::OXRestClient*> gold =
        UI::MenuBaseExtensions::Purchase(nullptr, kGold, _count);
    // The client returned by this second check is the one that carries the build request.
    Net::OXRestClient* rest = co_await gold;
    if (!rest) {
        Shortage();
        co_return;
    }
    platform::Task<Message::BuildArtifactMsg> sent =
        Artifacts::BuildArtifact(*rest, amounts, _count);
    // A refusal is shown by the request.
    try {
        co_await sent;
    } catch (const std::exception& e) {
        // The request's own handling has told the player; the amounts stay.
        Flint::FlintLog::LogError(std::string("artifact build: ") + e.what(),
                                  Flint::FlintLogType::UI);
        co_return;
    }
}

}  // namespace Orvex::Artifacts
