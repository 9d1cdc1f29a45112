/*
 * Fills a scroll view by cloning two template objects, one for an entry and one for a reward icon.
 * Start wires the return button, hides the templates and then calls Build, which walks the boss
 * table and carries a running height from entry to entry. Each entry's end mark is lowered by its
 * rows of icons and then read back as the next starting height. The boss table has to be loaded
 * before Start, because Build leaves the page empty without it and is not called again here.
 */
#include "features/social/guild/boss/GuildBossHelp.h"

#include <cmath>
#include <exception>
#include <string>

#include "data/core/SystemLimitManager.h"
#include "data/social/GuildBossTable.h"
#include "features/social/guild/boss/GuildBossMenuLogic.h"
#include "features/social/guild/boss/GuildBossRules.h"
#include "features/social/guild/boss/GuildBossWidgets.h"
#include "framework/FlintExtensions.h"
#include "framework/FlintLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Guild {

using platform::GameObject;

void GuildBossHelp::Start() {
    GameObject* root = GetGameObject();
    // The click handler can outlive the page, so it holds a weak reference and does nothing once
    // the page is gone.
    platform::WeakRef<GuildBossHelp> self = this;
    platform::ui::UiEventListener::ReplaceClick(root->Find("btnReturn"), [self] {
        if (!self)
            return;
        self->GetGameObject()->SetActive(false);
        // The menu is looked up at click time; with none among the parents, the page is closed and
        // no layer changes.
        if (auto* menu = self->GetGameObject()->GetComponentInParent<GuildBossMenuLogic>(true))
            menu->ChangeToLayer(GuildBossMenuLogic::Layer::Main);
    });
    UI::Show(root->Find("OneBossPref"), false);
    UI::Show(root->Find("IconPref"), false);
    Build();
}

void GuildBossHelp::Build() {
    GameObject* root = GetGameObject();
    GameObject* sv = root->Find("SV");
    GameObject* entryPref = root->Find("OneBossPref");
    GameObject* iconPref = root->Find("IconPref");
    const auto bosses = Config::GuildBossTable::Instance();
    if (sv == nullptr || entryPref == nullptr || iconPref == nullptr || !bosses)
        return;
    GameObject* startPos = sv->Find("startPos");
    // Without a start mark the first entry sits at height 0.
    float nextY = startPos != nullptr ? startPos->GetTransform()->LocalPosition().y : 0.0f;
    const std::uint32_t cap = Config::SystemLimitManager::GetMaxGuildBossId();
    for (const auto& e : bosses->Contents()) {
        // Skips instead of stopping, so the result does not depend on the order in which the table
        // yields its keys.
        if (e.key() > cap)
            continue;
        const auto& row = e.value();
        // The rewards are read from boss(0) below, which needs at least one difficulty.
        if (row.boss_size() == 0) {
            Flint::FlintLog::LogError("GuildBossHelp: boss " + std::to_string(e.key()) +
                                      " has no difficulty");
            continue;
        }
        const auto& rewards = row.boss(0).reward();
        for (const auto& level : row.stagelevel()) {
            GameObject* entry = GameObject::Instantiate(entryPref, sv);
            entry->SetActive(true);
            UI::SetTextAt(
                entry, "name",
                "[2f1e0f]" + Flint::FlintExtensions::ToLocalization(row.stagename()) + "·");
            UI::SetTextAt(entry, "nandu",
                          GuildBossRules::LevelPrefix(_colors, level.level()) +
                              Flint::FlintExtensions::ToLocalization(level.title()));
            auto* grid = UI::PartAt<platform::ui::UiGrid>(entry, "Grid");
            int icons = 0;
            for (const auto& reward : rewards) {
                if (grid == nullptr)
                    break;
                GameObject* icon = GameObject::Instantiate(iconPref, grid->GetGameObject());
                icon->SetActive(true);
                icon->GetTransform()->SetLocalScale({1, 1, 1});
                if (auto* box = icon->GetComponent<UI::ItemBox>()) {
                    // An exception while filling one box is logged and the loop goes on; the icon
                    // stays and still counts towards the rows.
                    try {
                        box->SetDescription(reward.itemid());
                    } catch (const std::exception& ex) {
                        Flint::FlintLog::LogError(std::string("GuildBossHelp: ") + ex.what());
                    }
                }
                ++icons;
            }
            if (grid != nullptr)
                grid->Reposition();
            GameObject* endPos = entry->Find("endPos");
            if (endPos != nullptr && grid != nullptr) {
                const int perLine = grid->MaxPerLine() > 0 ? grid->MaxPerLine() : 1;
                // Rounds up to whole rows: with 4 per line, 4 icons give 7 / 4 = 1 and 5 give 8 /
                // 4 = 2. No icons give 0 and leave the mark at its height. The fallback to 1 above
                // keeps this from dividing by zero.
                const int lines = (icons + perLine - 1) / perLine;
                const float y = endPos->GetTransform()->LocalPosition().y -
                                grid->CellHeight() * static_cast<float>(lines);
                endPos->GetTransform()->SetLocalPosition({0, y, 0});
            }
            entry->GetTransform()->SetLocalScale({1, 1, 1});
            entry->GetTransform()->SetLocalPosition({0, nextY, 0});
            if (endPos != nullptr) {
                // The mark moves under the scroll view so that its local height is in the same
                // space as nextY. The entry must already be in place, or the height read here
                // would ignore it.
                endPos->GetTransform()->SetParent(sv->GetTransform(), true);
                nextY = endPos->GetTransform()->LocalPosition().y;
            }
        }
    }
}

}  // namespace Orvex::Guild
