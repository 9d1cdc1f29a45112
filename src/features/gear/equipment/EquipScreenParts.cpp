/*
 * Helpers the equipment screens share: they look up a piece's table row, draw its heading and
 * special attribute lines, empty grids, search a widget tree by name and add up gem power. The
 * caller passes in the widgets, and a null label, sprite or grid is skipped, so screens with
 * different parts can use the same functions. Nothing is stored here; tables and the player's data
 * are read anew on each call.
 */
#include "features/gear/equipment/EquipScreenParts.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "battle/buffs/BuffsManager.h"
#include "data/gear/EquipBasicTable.h"
#include "data/gear/EquipTable.h"
#include "features/gear/equipment/EquipItem.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/base/NumberFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"
#include "state/model/UserData.h"
#include "state/records/EquipData.h"
#include "ui/widgets/MenuBaseExtensions.h"

namespace Orvex::Equipment::ScreenParts {

using platform::GameObject;

// Gives null both when the table is not loaded and when it has no such id. The result points into
// the table's own data and is not a copy, so it must not be kept longer than that data.
const Config::OneEquip* EquipRow(std::uint32_t eid) {
    const auto table = Config::EquipTable::Instance();
    if (!table)
        return nullptr;
    const auto* entry = table->Contents().Find(eid);
    return entry ? &entry->value() : nullptr;
}

std::string PowerText(float power) {
    return platform::NumberFormat::Format(power);
}

void ClearGrid(platform::ui::UiGrid* grid) {
    if (!grid)
        return;
    platform::Transform* t = grid->GetTransform();
    platform::Transform* parent = t->Parent();
    // Runs backwards because each pass takes a child out of the grid; counting up would skip every
    // second one.
    for (int i = t->ChildCount() - 1; i >= 0; --i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        // Detaching first makes the grid's child count fall at once, whenever Destroy takes
        // effect. DrawSpecialLines reuses the children it finds, so none may linger here.
        child->GetTransform()->SetParent(parent, false);
        GameObject::Destroy(child);
    }
}

void LogMissingRow(std::uint32_t eid) {
    Flint::FlintLog::LogError("EquipConfig EID = " + std::to_string(eid) + " not Found.",
                              Flint::FlintLogType::UI);
}

// Level and drop level come from the piece, the rest from `row`, which must be the row of that
// same piece. The name and description need the table loaded, as it is when the row came from
// EquipRow.
void DrawPiece(const Data::EquipData& piece, const Config::OneEquip& row,
               platform::ui::UiSprite* bg, platform::ui::UiSprite* icon,
               platform::ui::UiLabel* name, platform::ui::UiLabel* level,
               platform::ui::UiLabel* description, platform::ui::UiLabel* dropLevel) {
    const auto table = Config::EquipTable::Instance();
    if (bg && EquipItem::_enableBg)
        bg->SetSpriteName(EquipItem::GetBgName(Config::EquipTable::GetRank(row)));
    if (icon)
        icon->SetSpriteName(Config::EquipTable::GetANI(row));
    if (name)
        name->SetText(table->GetName(row));
    if (level)
        level->SetText(std::to_string(piece.Level()));
    if (description)
        description->SetText(table->GetDescription(row));
    if (dropLevel)
        dropLevel->SetText("R." + std::to_string(piece.DropLevel()));
}

// Draws the special lines a piece has earned by rank, with values for its level. A null piece or
// an unknown id returns before any widget is touched, so earlier lines stay on screen.
void DrawSpecialLines(const GameObject* owner,
                      const std::array<platform::ui::ChildRef<platform::ui::UiGrid>, 3>& grids,
                      GameObject* attrPref, const Data::EquipData* piece) {
    const Config::OneEquip* found = piece ? EquipRow(piece->EID()) : nullptr;
    if (!found)
        return;
    const Config::OneEquip& row = *found;
    const std::uint32_t level = piece->Level();
    try {
        const auto basic = Config::EquipBasicTable::Instance();
        if (!basic)
            throw std::runtime_error("the EquipBasic table is not loaded");
        // The player's level picks the attribute entry, while the values below are calculated with
        // the piece's level.
        const auto& entry =
            basic->GetEquipAttributeEntryByLevel(Data::UserData::Instance().Level()->Value());
        const auto& specials =
            basic->GetAttributeInfoBySlot(entry, Config::EquipTable::GetSlot(row)).special();
        const std::uint32_t rank = Config::EquipTable::GetRank(row);
        // A piece shows rank - 1 lines, but no more than the table holds: rank 4 gives 3, and rank
        // 5 gives 4 if there are four. The test keeps rank 0 from giving -1.
        const int count = std::min<int>(specials.size(), rank > 1 ? static_cast<int>(rank) - 1 : 0);
        const bool split = count >= 4;
        std::array<platform::ui::UiGrid*, 3> grid{};
        for (std::size_t g = 0; g < 3; ++g) {
            grid[g] = grids[g].Get(owner);
            if (grid[g])
                grid[g]->GetGameObject()->SetActive(split ? g < 2 : g == 2);
        }
        // Grid and line count per visible grid, and the index of its first line.
        struct Block {
            platform::ui::UiGrid* grid;
            int lines;
            int first;
        };
        // Four lines are split as 3 in the first grid and 1 in the second, starting at index 3;
        // fewer go to the third grid alone. At most four are drawn.
        const std::array<Block, 2> blocks =
            split ? std::array<Block, 2>{Block{grid[0], 3, 0}, Block{grid[1], 1, 3}}
                  : std::array<Block, 2>{Block{grid[2], 3, 0}, Block{nullptr, 0, 0}};
        for (const Block& b : blocks) {
            if (!b.grid)
                continue;
            platform::Transform* t = b.grid->GetTransform();
            for (int k = 0; k < b.lines; ++k) {
                GameObject* line = nullptr;
                // Lines left from an earlier call are reused and clones fill the gap. Surplus
                // lines are hidden, not removed: with count 2 the third is switched off.
                if (k < t->ChildCount()) {
                    line = t->GetChild(k)->GetGameObject();
                } else if (attrPref) {
                    line = Flint::FlintExtensions::Clone(attrPref);
                    line->GetTransform()->SetParent(t, false);
                    line->GetTransform()->SetLocalScale({1, 1, 1});
                } else {
                    break;
                }
                const int i = b.first + k;
                line->SetActive(i < count);
                if (i >= count)
                    continue;
                const auto& attribute = specials.Get(i);
                GameObject* txt = line->Find("txt");
                UI::MenuBaseExtensions::SetEquipAttributeLabel(
                    line->GetComponent<platform::ui::UiLabel>(),
                    txt ? txt->GetComponent<platform::ui::UiLabel>() : nullptr, attribute.type(),
                    static_cast<std::int32_t>(
                        Config::EquipBasicTable::Calculate(attribute, level)));
            }
        }
        // The first grid serves only to reach the common parent, which works even while that grid
        // is hidden.
        if (grid[0]) {
            if (platform::Transform* parent = grid[0]->GetTransform()->Parent()) {
                if (GameObject* none = parent->GetGameObject()->Find("none"))
                    none->SetActive(count == 0);
            }
        }
        // Comes last, when it is settled which lines are active.
        for (platform::ui::UiGrid* g : grid) {
            if (g)
                g->Reposition();
        }
    } catch (const std::exception& e) {
        // An error ends the drawing midway and is logged, so the caller does not see it.
        Flint::FlintLog::LogError(std::string("equipment attribute lines: ") + e.what(),
                                  Flint::FlintLogType::UI);
    }
}

namespace {
// Walks depth first, adding an object before its children, and goes on below a match, so nested
// objects of the same name are all found.
void Collect(GameObject* go, std::string_view name, std::vector<GameObject*>& found) {
    if (go->Name() == name)
        found.push_back(go);
    platform::Transform* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        Collect(t->GetChild(i)->GetGameObject(), name, found);
}
}  // namespace

// The root itself can be among the results; a null root gives an empty list.
std::vector<GameObject*> FindDescendants(GameObject* root, std::string_view name) {
    std::vector<GameObject*> found;
    if (root)
        Collect(root, name, found);
    return found;
}

// Adds the power of the gems in the three holes of body slot `pos`. Sockets are numbered hole * 8
// + pos and Gem counts from 1, so pos 2 reads 3, 11 and 19. A value of 0 is an empty socket and
// adds nothing.
std::int32_t GemsPower(std::int32_t pos) {
    Data::UserData& user = Data::UserData::Instance();
    std::int32_t sum = 0;
    for (int hole = 0; hole < 3; ++hole) {
        const std::uint32_t gem = user.Gem(pos + hole * 8 + 1)->Value();
        if (gem != 0)
            sum += Data::BuffsManager::CalcBattlePowerGem(gem);
    }
    return sum;
}

}  // namespace Orvex::Equipment::ScreenParts
