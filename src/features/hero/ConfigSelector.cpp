/*
 * Fills a drop-down list with an entry per loadout record and hands the list the caller's
 * selection handler. Awake has to bind both widgets first; an Init that finds one of them missing
 * returns without marking itself done, so a later call can still fill the list.
 */
#include "features/hero/ConfigSelector.h"

#include <utility>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "features/hero/LoadoutEntries.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiCollider.h"
#include "platform/ui/UiTools.h"
#include "ui/widgets/UIShowPopUpItem.h"

namespace Orvex::Hero {

void ConfigSelector::Awake() {
    platform::GameObject* go = GetGameObject();
    if (platform::GameObject* list = go->FindDescendant("_popUpList")) {
        _popUpList = list->GetComponent<UI::UIShowPopUpList>();
        if (_popUpList)
            LoadoutEntries::BindList(*_popUpList);
    }
    if (platform::GameObject* entry = go->FindDescendant("_popUpItemPrefab"))
        _popUpItemPrefab = entry->GetComponent<UI::UIShowPopUpItem>();
}

void ConfigSelector::Init(UI::UIShowPopUpList::ItemSelected onSelect, std::uint32_t configId,
                          Predicate predicate) {
    // Once the list is filled, the handler, start id and predicate of a later call are ignored.
    if (_inited || !_popUpList || !_popUpItemPrefab)
        return;
    _inited = true;
    std::vector<UI::UIShowPopUpItem*> entries;
    // An index into the entries, not a loadout id; -1 means no match yet. With record ids 0, 4 and
    // 7, a configId of 7 gives index 2, while 9 matches nothing and falls back to index 0.
    std::int32_t start = -1;
    for (const auto& record : LoadoutEntries::Records()) {
        platform::GameObject* go = platform::GameObject::Instantiate(
            _popUpItemPrefab->GetGameObject(), _popUpList->GetGameObject());
        go->SetActive(true);
        auto* entry = go->GetComponent<UI::UIShowPopUpItem>();
        LoadoutEntries::Fill(*entry, record->name(),
                             LoadoutEntries::ArtifactIcon(record->artifact()),
                             static_cast<std::int32_t>(record->id()));
        if (predicate) {
            // The list would add an enabled touch area to an entry without one.
            if (!go->GetComponent<platform::ui::UiCollider>())
                platform::ui::UiTools::AddWidgetCollider(go);
            LoadoutEntries::SetEnabled(go, predicate(*record));
        }
        if (start < 0 && record->id() == configId)
            start = static_cast<std::int32_t>(entries.size());
        entries.push_back(entry);
    }
    _popUpList->Init(entries, start < 0 ? 0 : start, std::move(onSelect));
}

}  // namespace Orvex::Hero
