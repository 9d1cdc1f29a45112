/*
 * Works out how a mail's attachments appear, without keeping state of its own. FillSlots walks the
 * attachments, asks HasSlot which of them appear, reuses or clones a slot for those and passes it
 * to the caller's callback. Callers use SetIcon and NameOf there to dress the slot. Failed lookups
 * are contained here: HasSlot and SetIcon catch the exceptions, and NameOf checks for null and
 * answers with an empty string.
 */
#include "features/social/mail/MailAttachments.h"

#include <algorithm>
#include <exception>
#include <string>

#include "data/core/ItemTable.h"
#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "framework/AtlasManager.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "state/records/MailData.h"

namespace Orvex::Mail {
namespace {

// A kind outside these four still gets a slot, but SetIcon tries no table for it and NameOf
// returns an empty string.
constexpr std::int32_t kItem = 1, kSupporter = 2, kSupporterArtifact = 3, kFashion = 4;

// Turns a missing table into an exception, so the callers' one catch covers both an unloaded table
// and a lookup that throws.
template <class Table>
std::shared_ptr<const Table> Loaded() {
    auto table = Table::Instance();
    if (!table)
        throw std::runtime_error("table not loaded");
    return table;
}

}  // namespace

bool MailAttachments::HasSlot(std::int32_t kind, std::uint32_t id) {
    // The hidden types belong to the item table, so the other kinds need no lookup.
    if (kind != kItem)
        return true;
    try {
        const auto type =
            Config::ItemTable::GetItemType(Loaded<Config::ItemTable>()->GetItemById(id));
        return type != HiddenItemTypeA && type != HiddenItemTypeB;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("mail attachment ") + std::to_string(id) + ": " +
                                  e.what());
        return true;
    }
}

void MailAttachments::SetIcon(std::int32_t kind, std::uint32_t id, platform::ui::UiSprite* sprite) {
    auto* atlas = Flint::AtlasManager::Instance();
    if (atlas == nullptr || sprite == nullptr)
        return;
    // Once a lookup failed every later table is tried; a later success replaces the sprite.
    bool fallback = false;
    // Runs a lookup when it matches the kind or an earlier one has thrown. The order matters: a
    // supporter whose lookup throws goes on to the artifact and fashion tables, but not back to
    // the item table. Failures before the fashion attempt are not logged.
    const auto attempt = [&](bool wanted, auto&& set, bool last = false) {
        if (!wanted && !fallback)
            return;
        try {
            set();
        } catch (const std::exception& e) {
            fallback = true;
            if (last)
                Flint::FlintLog::LogError(std::string("mail attachment icon ") +
                                          std::to_string(id) + ": " + e.what());
        }
    };
    attempt(kind == kItem, [&] { atlas->SetSpriteByItemId(id, sprite); });
    attempt(kind == kSupporter, [&] {
        atlas->SetSpriteBySupporterName(
            Loaded<Config::SupportTable>()->GetSupporterConfigById(id).ani(), sprite);
    });
    attempt(kind == kSupporterArtifact, [&] {
        atlas->SetSpriteBySupporterArtifactName(
            Loaded<Config::SupportArtifactTable>()->GetSupporterArtifactConfig(id).ani(), sprite);
    });
    attempt(
        kind == kFashion,
        [&] {
            const auto* row = Loaded<Config::ShowTable>()->GetShowConfig(id);
            // A missing row comes back as null here, so it is turned into an exception to take the
            // same path as the other failures.
            if (row == nullptr)
                throw std::runtime_error("no fashion " + std::to_string(id));
            atlas->SetSpriteByShowName(row->ani(), sprite);
        },
        true);
}

// Looks in the table of the given kind alone, with no fallback as for icons. Items and supporters
// get their name from their table's GetName, artifacts and fashions by localizing the row's name.
std::string MailAttachments::NameOf(std::int32_t kind, std::uint32_t id) {
    switch (kind) {
        case kItem: {
            const auto items = Config::ItemTable::Instance();
            const auto* row = items ? items->Contents().Find(id) : nullptr;
            return row != nullptr ? items->GetName(row->value()) : std::string();
        }
        case kSupporter: {
            const auto supporters = Config::SupportTable::Instance();
            const auto* row = supporters ? supporters->Contents().Find(id) : nullptr;
            return row != nullptr ? supporters->GetName(row->value()) : std::string();
        }
        case kSupporterArtifact: {
            const auto artifacts = Config::SupportArtifactTable::Instance();
            const auto* row = artifacts ? artifacts->Contents().Find(id) : nullptr;
            return row != nullptr ? Flint::FlintExtensions::ToLocalization(row->value().name())
                                  : std::string();
        }
        case kFashion: {
            const auto shows = Config::ShowTable::Instance();
            const auto* row = shows ? shows->GetShowConfig(id) : nullptr;
            return row != nullptr ? Flint::FlintExtensions::ToLocalization(row->name())
                                  : std::string();
        }
        default:
            return {};
    }
}

void MailAttachments::FillSlots(
    const Data::MailData& mail, platform::ui::UiGrid& grid, const platform::GameObject& pref,
    const std::function<void(platform::GameObject*, std::size_t)>& fill) {
    platform::Transform* slots = grid.GetTransform();
    const std::size_t count = mail.ItemID().size();
    const auto held = static_cast<std::size_t>(slots->ChildCount());
    // Covers the longer of the two lists: three attachments over five slots fill the first three
    // and hide slots 3 and 4.
    for (std::size_t i = 0; i < std::max(count, held); ++i) {
        // The child count is read afresh because clones add to it. A pass adds at most one, so a
        // slot cloned in this call is not picked up again for a later attachment.
        platform::GameObject* existing = i < static_cast<std::size_t>(slots->ChildCount())
                                             ? slots->GetChild(static_cast<int>(i))->GetGameObject()
                                             : nullptr;
        // The range test comes first, as past the last attachment there is no kind or id to read.
        // A hidden attachment without a slot gets no clone, so in an empty grid with attachment 0
        // hidden, attachment 1 receives the first clone. The callback therefore gets the
        // attachment's index, not the child's position.
        if (i >= count || !HasSlot(mail.KindOf(i), mail.ItemID()[i])) {
            if (existing != nullptr)
                existing->SetActive(false);
            continue;
        }
        platform::GameObject* slot = existing;
        if (slot == nullptr) {
            slot = Flint::FlintExtensions::Clone(&pref);
            Flint::FlintExtensions::setParent(slot, slots, 1.0f);
        }
        // A reused slot may have been hidden for an earlier mail, and the template may itself be
        // switched off, so both cases are switched on.
        slot->SetActive(true);
        fill(slot, i);
    }
    grid.Reposition();
}

}  // namespace Orvex::Mail
