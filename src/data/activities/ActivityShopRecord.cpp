/*
 * Keeps a cache by good id that points into the goods list of the player's shop record, so
 * counting a purchase through an entry changes the record itself. List and cache must change
 * together: a missing good is added to both, and a new turn empties both.
 */
#include "data/activities/ActivityShopRecord.h"

#include "data/activities/ActivityShopTable.h"

namespace Orvex::Data {

ActivityShopRecord::ActivityShopRecord(ActivityShopProto& record) : _record(record) {
    for (ActivityShopEntryProto& entry : *_record.mutable_goods())
        _cachedGoods[entry.id()].Entry = &entry;
}

ActivityShopRecord::EntryView& ActivityShopRecord::GetOrAddView(std::uint32_t id) {
    EntryView& view = _cachedGoods[id];
    // A null Entry means the lookup above has just created the view, so the record has no such
    // good yet.
    if (view.Entry == nullptr) {
        view.Entry = _record.add_goods();
        view.Entry->set_id(id);
        view.Entry->set_times(0);
        view.Entry->set_key(_record.key());
        view.Entry->set_turn(_record.currentturn());
    }
    return view;
}

void ActivityShopRecord::MoveNextTurn(const Config::ActivityShopTable& table) {
    const std::int32_t next = _record.currentturn() + 1;
    const Config::OneActivityShop* shop = table.GetBigActivityConfig(_record.key());
    // The next turn is looked up before anything changes, so a shop without it keeps the record.
    const Config::OneTurnActivityShop* turn = shop ? &table.GetTurnConfig(*shop, next) : nullptr;
    _record.clear_goods();
    // The cached pointers refer to the entries just cleared, so they must go too; references
    // handed out earlier end here as well.
    _cachedGoods.clear();
    _record.set_currentturn(next);
    if (turn == nullptr)
        return;
    for (const Config::ActivityShopGood& good : turn->goods())
        GetOrAddEntry(good.id());
}

}  // namespace Orvex::Data
