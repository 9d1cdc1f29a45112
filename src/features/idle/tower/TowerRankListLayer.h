// TowerRankListLayer: the tower menus' ranking tab. At its start it loads the first page: fewer than
// seven players fill the preset rows "1".."7" that many (the rest are destroyed); otherwise the
// recycling list covers every ranked player and fills rows from the cache as they come into view,
// asking for a missing rank's page of 20 with the list held still until it arrives. The own row
// shows the tower character at its best floor. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>

#include "DataStructs/SimpleUserData.pb.h"
#include "framework/FlintBehaviour.h"

namespace platform::ui {
class UiWrapContent;
}
namespace Orvex::Message {
class TopTwentyMsg;
class TwentyPlayerMsg;
}  // namespace Orvex::Message
namespace Orvex::Encounters {
class RankingBox;
}

namespace Orvex::Tower {

class TowerRankListLayer : public Flint::FlintBehaviour {
public:
    static constexpr int kRows = 7;
    static constexpr std::int32_t kPageSize = 20;

    using FirstPage = std::function<void(std::function<void(const Message::TopTwentyMsg&)>)>;
    using Page = std::function<void(std::int32_t start,
                                    std::function<void(const Message::TwentyPlayerMsg&)>)>;

    TowerRankListLayer() = default;
    TowerRankListLayer(const TowerRankListLayer& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(TowerRankListLayer)

    // The page a missing rank asks for first: rank - rank mod 20 + 1, as the server pages.
    static std::int32_t PageStart(std::int32_t rank) { return rank - rank % kPageSize + 1; }
    // The page of 20 that holds the rank (asked when the first one lacked it).
    static std::int32_t OwnPageStart(std::int32_t rank) { return rank - (rank - 1) % kPageSize; }

    void Start() override;
    void InitFPRank();
    void InitSelfRank(std::int32_t selfRank);
    void InitializeFloorRankingBox(platform::GameObject* go, int wrapIndex, int realIndex);

    platform::GameObject* _list = nullptr;
    platform::ui::UiWrapContent* _FPWrap = nullptr;
    Encounters::RankingBox* _selfTowerBox = nullptr;
    std::map<std::uint32_t, Data::SimpleUserData> _cachedPRank;
    // The pages asked for so far: none is asked twice.
    std::set<std::int32_t> _askedStarts;
    // The requests, replaceable (tests); the request client's when unset.
    FirstPage TopPage;
    Page Pages;

private:
    void Bind();
    void SetScrollEnabled(bool enabled);
    void Fill(platform::GameObject* go, std::int32_t rank);
    // Asks the first page not yet asked among those that may hold `rank`; false when both were.
    bool AskFor(platform::GameObject* go, std::int32_t rank);
};

}  // namespace Orvex::Tower
