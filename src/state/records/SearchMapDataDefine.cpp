/*
 * Holds the exploration board as reactive values and converts it to and from the plain
 * SearchMapBoard that SearchMapRules works on. A change goes through Board, a rule, then Write, as
 * MarkBattleResult shows. Both directions index the tile lists by position, so the lists are
 * padded on construction and again after a fill. Once SubscribeDataChange has run, changes to
 * Openned_ and Remainning_ also refresh the per-tile derived values.
 */
#include "state/records/SearchMapDataDefine.h"

#include "data/modes/SearchMapBoard.h"
#include "data/modes/SearchMapRules.h"

namespace Orvex::Data {

ORVEX_RECORD_MEMBERS_DEFINE(SearchMapDataDefine, ORVEX_SEARCH_MAP_DATA_DEFINE_MEMBERS)

namespace {

// Only grows the list: entries already there keep their value, and a longer list is not cut.
template <class T>
void Pad(std::vector<Reactive<T>>& list, std::size_t size) {
    while (list.size() < size)
        list.push_back(MakeReactive<T>());
}

void PadAll(SearchMapDataDefine& map) {
    Pad(map.TileTypeDatas(), SearchMapDataDefine::kTiles);
    Pad(map.TileDetailDatas(), SearchMapDataDefine::kTiles);
    Pad(map.Remainning(), SearchMapDataDefine::kTiles);
    Pad(map.Props(), SearchMapDataDefine::kProps);
}

bool OnBoard(int tile) {
    return tile >= 0 && tile < SearchMapDataDefine::kTiles;
}

}  // namespace

SearchMapDataDefine::IntList SearchMapDataDefine::TileList() {
    IntList list;
    Pad(list, kTiles);
    return list;
}

SearchMapDataDefine::SearchMapDataDefine() {
    InitMembersOnce();
    CreateMembers();
    // These four lists have no initial value in the member list, unlike OpennedObservable and
    // RemainningCurrent, so they get their entries here.
    PadAll(*this);
}

void SearchMapDataDefine::FilledFrom(const google::protobuf::Message&) {
    PadAll(*this);
}

void SearchMapDataDefine::SubscribeDataChange(platform::rx::CompositeDisposable& keep) {
    // Bit i belongs to tile i: mask 5 (binary 101) sets tiles 0 and 2 to 1 and the other tiles to
    // 0.
    keep.Add(Openned_->Subscribe([this](std::int32_t mask) {
        for (int i = 0; i < kTiles; ++i)
            OpennedObservable_[static_cast<std::size_t>(i)]->SetValue((mask >> i) & 1);
    }));
    for (std::size_t i = 0; i < Remainning_.size() && i < RemainningCurrent_.size(); ++i) {
        // A packed 37 gives total 2 and current 5. The total is stored first, so a watcher of the
        // current count already reads the matching total.
        keep.Add(Remainning_[i]->Subscribe([this, i](std::int32_t packed) {
            RemainningTotal_[i] = packed >> 4;
            RemainningCurrent_[i]->SetValue(packed & 15);
        }));
    }
}

// Floor, opened mask, props, action points and battle tile keep their values.
void SearchMapDataDefine::Reset() {
    for (std::size_t i = 0; i < kTiles; ++i) {
        Remainning_[i]->SetValue(0);
        TileDetailDatas_[i]->SetValue(0);
        TileTypeDatas_[i]->SetValue(0);
    }
}

void SearchMapDataDefine::MarkBattleResult(bool win) {
    // -1 means that no tile battle is running, so there is nothing to settle.
    if (InMonsterGame_ == -1)
        return;
    SearchMapBoard board = Board();
    SearchMapRules::Settle(board, win);
    Write(board);
}

SearchMapBoard SearchMapDataDefine::Board() const {
    SearchMapBoard board;
    board.Floor = Floor_->Value();
    board.ActionPoint = ActionPoint_->Value();
    board.ActionPointTime = ActionPointTime_;
    for (std::size_t i = 0; i < kTiles; ++i) {
        board.Types[i] = TileTypeDatas_[i]->Value();
        board.Details[i] = TileDetailDatas_[i]->Value();
        board.Remainning[i] = Remainning_[i]->Value();
    }
    board.Openned = Openned_->Value();
    for (const auto& prop : Props_)
        board.Props.push_back(prop->Value());
    board.BattleTile = InMonsterGame_;
    return board;
}

void SearchMapDataDefine::Write(const SearchMapBoard& board) {
    // Stops at the shorter list, so surplus props on either side are left alone.
    for (std::size_t i = 0; i < board.Props.size() && i < Props_.size(); ++i)
        Props_[i]->SetValue(board.Props[i]);
    for (std::size_t i = 0; i < kTiles; ++i) {
        Remainning_[i]->SetValue(board.Remainning[i]);
        TileDetailDatas_[i]->SetValue(board.Details[i]);
        TileTypeDatas_[i]->SetValue(board.Types[i]);
    }
    Floor_->SetValue(board.Floor);
    Openned_->SetValue(board.Openned);
    ActionPoint_->SetValue(board.ActionPoint);
    // Set last: watchers notified by the lines above still read the previous battle tile.
    InMonsterGame_ = board.BattleTile;
}

std::int32_t SearchMapDataDefine::TileType(int tile) const {
    return OnBoard(tile) ? TileTypeDatas_[static_cast<std::size_t>(tile)]->Value() : 0;
}
std::int32_t SearchMapDataDefine::TileDetail(int tile) const {
    return OnBoard(tile) ? TileDetailDatas_[static_cast<std::size_t>(tile)]->Value() : 0;
}
bool SearchMapDataDefine::IsOpened(int tile) const {
    // The range check comes first, which keeps the shift between 0 and 24.
    return OnBoard(tile) && ((Openned_->Value() >> tile) & 1) != 0;
}

}  // namespace Orvex::Data
