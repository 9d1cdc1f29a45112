/*
 * Presents one drop row as a cell and decides whether its system can be entered. SetDescription
 * writes the texts and wires the button, asking IsOpen for its enabled state. IsRaid makes the
 * choice that both share: a row is either a raid or is treated as the guild boss.
 */
#include "ui/widgets/RaidBox.h"

#include <utility>

#include "Configs/Words.pb.h"
#include "data/core/ItemTable.h"
#include "data/modes/RaidSeriesDays.h"
#include "data/gear/WordsTable.h"
#include "data/progression/SystemUnlockConfigTable.h"
#include "data/progression/SystemUnlockType.h"
#include "framework/ClientTime.h"
#include "framework/FlintExtensions.h"
#include "framework/SeamRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiLabel.h"
#include "state/model/UserData.h"
#include "ui/localization/TranslationManager.h"

namespace Orvex::UI {
namespace {

constexpr std::int32_t kRaidText = 10786;
constexpr std::int32_t kGuildBossText = 10787;

using Config::SystemUnlockConfigTable;
using Config::SystemUnlockType;

// Any unlock type other than Raid counts as the guild boss in the callers, for the title as well
// as for the unlock check.
bool IsRaid(const Config::GodWordDropOut& dropOut) {
    return SystemUnlockConfigTable::IdToUnlockType(dropOut.system()) == SystemUnlockType::Raid;
}

}  // namespace

// Copies the widget references only; the click handler is not carried over here, so a copy needs
// its own SetDescription.
RaidBox::RaidBox(const RaidBox& other) : Flint::FlintBehaviour(other) {
    const platform::GameObject* source = other.GetGameObject();
    _name.CopyFrom(other._name, source);
    _des.CopyFrom(other._des, source);
    _btnGo.CopyFrom(other._btnGo, source);
}

bool RaidBox::IsOpen(const Config::GodWordDropOut& dropOut) {
    const Data::UserData& user = Data::UserData::Instance();
    const std::int64_t mask = user.SystemUnlock()->Value();
    if (IsRaid(dropOut))
        return SystemUnlockConfigTable::IsSystemUnlocked(mask, SystemUnlockType::Raid);
    // The guild boss needs both the unlock bit and the promotion. The hook is tested before the
    // call because invoking an empty std::function throws; while it is unset the row stays closed.
    return SystemUnlockConfigTable::IsSystemUnlocked(mask, SystemUnlockType::GuildBoss) &&
           GuildPromoted && GuildPromoted();
}

bool RaidBox::IsCorrectDay(std::uint32_t series) {
    return IsCorrectDay(series, Flint::ClientTime::Now().DayOfWeek());
}

bool RaidBox::IsCorrectDay(std::uint32_t series, platform::DayOfWeek day) {
    return Data::RaidSeriesDays::IsOpen(series, day);
}

void RaidBox::SetDescription(const Config::GodWordDropOut& dropOut, Click onClick) {
    const platform::GameObject* root = GetGameObject();
    if (auto* name = _name.Get(root))
        name->SetText(
            TranslationManager::GetTransResultById(IsRaid(dropOut) ? kRaidText : kGuildBossText));
    if (auto* des = _des.Get(root)) {
        const auto items = Config::ItemTable::Instance();
        const auto words = Config::WordsTable::Instance();
        // Without the words table the item id falls back to 0. An id that the item table lacks
        // gives an empty text, so a reused cell does not keep the previous row's source.
        const std::uint32_t item = words ? words->Id(dropOut) : 0;
        des->SetText(items && items->ContainsItem(item)
                         ? Flint::FlintExtensions::ToLocalization(items->GetItemById(item).from())
                         : std::string());
    }
    if (auto* go = _btnGo.Get(root)) {
        // Evaluated once per call: an unlock or promotion that happens later shows only after the
        // next SetDescription.
        go->SetIsEnabled(IsOpen(dropOut));
        // The handler keeps a pointer to the row, not a copy, which is why the row must outlive
        // the button's use of it.
        const Config::GodWordDropOut* row = &dropOut;
        go->SetOnClick([row, onClick = std::move(onClick)] {
            if (onClick)
                onClick(*row);
        });
    }
}

ORVEX_SEAM_SLOT("RaidBox.GuildPromoted", "guild", RaidBox::GuildPromoted);

}  // namespace Orvex::UI
