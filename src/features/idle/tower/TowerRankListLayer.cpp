/*
 * Fills a ranking list from players cached by rank and asks for further pages only when a row
 * needs a rank the cache lacks. Start binds the parts and requests the first page; that reply
 * chooses between a few fixed rows and the recycling list, and both lead through
 * InitializeFloorRankingBox to Fill or AskFor. Real indices run downward from 0: rank 1 is index 0
 * and rank n is index 1 - n. Reply handlers hold weak references, because the layer may be gone
 * when they run.
 */
#include "features/idle/tower/TowerRankListLayer.h"

#include <string>
#include <utility>

#include "Messages/TopTwentyMsg.pb.h"
#include "Messages/TwentyPlayerMsg.pb.h"
#include "features/social/rankings/RankingBox.h"
#include "features/idle/tower/TowerRequests.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiWrapContent.h"
#include "state/model/UserData.h"
#include "state/tower/TowerUserData.h"

namespace Orvex::Tower {

void TowerRankListLayer::Bind() {
    platform::GameObject* root = GetGameObject();
    _list = root->Find("List");
    if (platform::GameObject* wrap = root->Find("List/Sv/Wrap"))
        _FPWrap = wrap->GetComponent<platform::ui::UiWrapContent>();
    if (platform::GameObject* self = root->Find("Self"))
        _selfTowerBox = self->GetComponent<Encounters::RankingBox>();
}

void TowerRankListLayer::Start() {
    Bind();
    InitFPRank();
}

// The scroll view is looked up on the parent of the wrap object at every call; if any link of that
// chain is missing, the call does nothing.
void TowerRankListLayer::SetScrollEnabled(bool enabled) {
    platform::Transform* parent = _FPWrap != nullptr ? _FPWrap->GetTransform()->Parent() : nullptr;
    if (auto* scroll = parent != nullptr
                           ? parent->GetGameObject()->GetComponent<platform::ui::UiScrollView>()
                           : nullptr)
        scroll->SetEnabled(enabled);
}

void TowerRankListLayer::InitFPRank() {
    if (_list != nullptr)
        _list->SetActive(false);
    // The asked pages are cleared together with the cache. If they were kept, AskFor would refuse
    // to fetch ranks that have just been dropped.
    _cachedPRank.clear();
    _askedStarts.clear();
    platform::WeakRef<TowerRankListLayer> self = this;
    auto onTop = [self](const Message::TopTwentyMsg& reply) {
        TowerRankListLayer* me = self.Get();
        if (me == nullptr)
            return;
        for (const auto& entry : reply.rankingdata())
            me->_cachedPRank.emplace(entry.key(), entry.value());
        const int count = static_cast<int>(me->_cachedPRank.size());
        platform::GameObject* rows =
            me->_FPWrap != nullptr ? me->_FPWrap->GetGameObject() : nullptr;
        // With 4 players, rows "5" to "7" are destroyed and rows "1" to "4" are filled through
        // indices 0 to -3.
        if (count < kRows) {
            for (int n = count + 1; n <= kRows && rows != nullptr; ++n) {
                if (platform::GameObject* row = rows->Find(std::to_string(n)))
                    platform::GameObject::DestroyImmediate(row);
            }
            for (int n = 1; n <= count && rows != nullptr; ++n) {
                if (platform::GameObject* row = rows->Find(std::to_string(n)))
                    me->InitializeFloorRankingBox(row, 0, 1 - n);
            }
        } else if (me->_FPWrap != nullptr) {
            // The range comes from the total, not from the cache, which holds just the first page
            // here: 50 ranked players give -49, the index of rank 50.
            me->_FPWrap->MinIndex = 1 - reply.totalcount();
            me->_FPWrap->OnInitializeItem = [self](platform::GameObject* row, int wrapIndex,
                                                   int realIndex) {
                if (TowerRankListLayer* layer = self.Get())
                    layer->InitializeFloorRankingBox(row, wrapIndex, realIndex);
            };
            // Enabled last, so the range and the row handler are in place when the list starts
            // working.
            me->_FPWrap->SetEnabled(true);
        }
        if (me->_list != nullptr)
            me->_list->SetActive(true);
        me->InitSelfRank(reply.selfrank());
    };
    if (TopPage) {
        TopPage(std::move(onTop));
    } else if (auto* rest = Net::OXRestClient::Instance()) {
        Tower::GetTowerFloorRank(*rest, std::move(onTop));
    }
}

void TowerRankListLayer::InitSelfRank(std::int32_t selfRank) {
    const auto& tower = Data::TowerUserData::Instance();
    if (_selfTowerBox == nullptr || tower == nullptr)
        return;
    if (const auto player = tower->ToUserData(true))
        _selfTowerBox->SetContents(selfRank, player->ToSimpleData());
}

void TowerRankListLayer::Fill(platform::GameObject* go, std::int32_t rank) {
    auto* box = go != nullptr ? go->GetComponent<Encounters::RankingBox>() : nullptr;
    if (box == nullptr)
        return;
    const auto it = _cachedPRank.find(static_cast<std::uint32_t>(rank));
    // A rank no page holds shows an empty row rather than a recycled row's old player.
    box->SetContents(rank, it != _cachedPRank.end() ? it->second : Data::SimpleUserData());
}

// Fills the row now if its rank is cached or no candidate page is left to ask for. Otherwise the
// page's reply calls this method again, and since each request marks one more start, a rank causes
// two requests at most.
void TowerRankListLayer::InitializeFloorRankingBox(platform::GameObject* go, int, int realIndex) {
    const std::int32_t rank = 1 - realIndex;
    if (_cachedPRank.contains(static_cast<std::uint32_t>(rank)) || !AskFor(go, rank))
        Fill(go, rank);
}

bool TowerRankListLayer::AskFor(platform::GameObject* go, std::int32_t rank) {
    // Rank 20 tries start 21 first (20 - 0 + 1) and then start 1 (20 - 19). Rank 27 gives 21 both
    // ways, so it has a single candidate.
    std::int32_t start = PageStart(rank);
    if (_askedStarts.contains(start))
        start = OwnPageStart(rank);
    if (_askedStarts.contains(start))
        return false;
    // Marked before sending, so a reply delivered at once already finds the page recorded and
    // cannot request it again.
    _askedStarts.insert(start);
    SetScrollEnabled(false);
    platform::WeakRef<TowerRankListLayer> self = this;
    platform::WeakRef<platform::GameObject> row = go;
    auto onPage = [self, row, rank](const Message::TwentyPlayerMsg& reply) {
        TowerRankListLayer* me = self.Get();
        if (me == nullptr)
            return;
        me->SetScrollEnabled(true);
        for (const auto& entry : reply.rankingdata())
            me->_cachedPRank.emplace(entry.key(), entry.value());
        platform::GameObject* shown = row.Get();
        if (shown == nullptr)
            return;
        // A row the list re-used meanwhile is filled for the place it has now.
        const std::int32_t now = me->_FPWrap != nullptr && me->_FPWrap->Enabled()
                                     ? 1 - me->_FPWrap->RealIndexOf(shown->GetTransform())
                                     : rank;
        // Goes through the whole check again, because the page may lack the rank or the row may by
        // now stand for another one.
        me->InitializeFloorRankingBox(shown, 0, 1 - now);
    };
    if (Pages) {
        Pages(start, std::move(onPage));
    } else if (auto* rest = Net::OXRestClient::Instance()) {
        Tower::GetTwentyTowerPlayer(*rest, start, std::move(onPage));
    }
    return true;
}

}  // namespace Orvex::Tower
