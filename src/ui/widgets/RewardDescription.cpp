/*
 * Fills an item cell according to the reward's kind. Plain items go to the cell by id, while the
 * other kinds first fetch their row from a table singleton and hand that over with the count.
 */
#include "ui/widgets/RewardDescription.h"

#include "data/gear/ShowTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/gear/SupportTable.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::UI::MenuBaseExtensions {

void SetDescription(ItemBox* box, std::int32_t type, std::uint32_t itemId, std::int64_t num) {
    if (box == nullptr)
        return;
    // Only the kinds with a table row use this narrowed count; kind 1 passes the full 64-bit
    // number.
    const auto count = static_cast<std::int32_t>(num);
    switch (type) {
        case 1:
            box->SetDescription(itemId, num);
            break;
        case 2:
            // When the table has no instance the cell keeps its previous content, and the same
            // holds for the two kinds below.
            if (const auto t = Config::SupportTable::Instance())
                box->SetSupportDescription(&t->GetSupporterConfigById(itemId), count);
            break;
        case 3:
            if (const auto t = Config::SupportArtifactTable::Instance())
                box->SetSupporterArtifactDescription(&t->GetSupporterArtifactConfig(itemId), count);
            break;
        case 4:
            if (const auto t = Config::ShowTable::Instance())
                box->SetFashionDescription(t->GetShowConfig(itemId), count);
            break;
        default:
            break;
    }
}

}  // namespace Orvex::UI::MenuBaseExtensions
