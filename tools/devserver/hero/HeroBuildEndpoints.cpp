// The game server's loadout and promotion requests, each one transaction on the stored record.
// Local rules where the game server's are not given: at most 7 loadouts, bought at the ticket
// table's price of type 110, with ids from 1 and the name "配置" and the slot number; a name of at
// most 5 characters (UTF-16 units, as the client's input counts), stored as sent. Applying a loadout
// puts its supporters, artifact (when owned), skills with their runes and gems (those the bag holds,
// the worn ones going back to it first) on the hero; god words and supporter artifacts stay where
// they are. A promotion checks the conditions of the current internal stage on the server's tables.
#include <algorithm>
#include <memory>
#include <string>

#include "DataStructs/UserData.pb.h"
#include "Messages/BuyItemMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/DbSimpleUserDataMsg.pb.h"
#include "Messages/PromotionMsg.pb.h"
#include "data/core/CharacterData.h"
#include "data/core/ItemTable.h"
#include "data/hero/PromotionConfigTable.h"
#include "data/progression/UnlockConditionsTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/state/DevCharacterRecord.h"
#include "devserver/progression/ServedTicketPrice.h"
#include "devserver/state/DevTables.h"
#include "platform/base/DateTime.h"
#include "platform/base/Utf.h"

namespace devserver {
namespace {

using Orvex::Data::CharacterData;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::DbSimpleUserData;
using Orvex::Message::BuyItemMsg;
using Orvex::Message::CommonMsg;
using Orvex::Message::DbSimpleUserDataMsg;
using Orvex::Message::PromotionMsg;
using Orvex::Message::UserDataMsg;

constexpr int kMaxLoadouts = 7;
constexpr std::size_t kMaxNameLength = 5;
constexpr std::int32_t kNewTrial = 65792;  // trial 1, floor 1, progress 0: a new record's value
constexpr std::uint32_t kMonsterMaterialType = 11;

// A view of the record for the rules that look things up: each cache is built when a rule first
// reads it (a promotion's conditions read a few of the record's lists, not all 26).
std::unique_ptr<CharacterData> ViewOf(CharacterDataProto& record) {
    auto view = std::make_unique<CharacterData>(
        std::shared_ptr<CharacterDataProto>(&record, [](CharacterDataProto*) {}));
    view->InitCacheOnUse();
    return view;
}

DbSimpleUserData* StoredLoadout(CharacterDataProto& record, std::int64_t id) {
    for (DbSimpleUserData& loadout : *record.mutable_battleconfig()) {
        if (loadout.id() == id)
            return &loadout;
    }
    return nullptr;
}

BuyItemMsg BuyOneSlot(const DevRequest& request) {
    DevServer& server = request.Server();
    return Transact<BuyItemMsg>(request, [&server](DevGearRecord& gear, BuyItemMsg& reply) {
        CharacterDataProto& record = gear.Record();
        const int stored = record.battleconfig_size();
        if (stored >= kMaxLoadouts)
            throw Refusal{"配置槽位已满"};
        const auto price = ServedTicketPrice(server, Orvex::Config::TicketType::BattleConfig,
                                             static_cast<std::uint32_t>(stored) + 1);
        if (!price)
            throw Refusal{"没有该配置槽位的价格"};
        if (gear.Count(price->first) < price->second)
            throw Refusal{"货币不足"};
        gear.Add(price->first, -price->second, reply.mutable_items());
        std::uint32_t id = 1;
        for (const DbSimpleUserData& loadout : record.battleconfig())
            id = std::max(id, loadout.id() + 1);
        DbSimpleUserData loadout = ViewOf(record)->GetDefaultDbSimpleUserData();
        loadout.set_id(id);
        loadout.set_name("配置" + std::to_string(stored + 1));
        *record.add_battleconfig() = loadout;
        reply.set_message(loadout.name() + "," + std::to_string(id));
    });
}

CommonMsg ModifyName(const DevRequest& request) {
    const std::string name = request.Text("name");
    const auto id = request.Int("battleConfigId");
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        if (platform::Utf::Utf16Length(name) > kMaxNameLength)
            throw Refusal{"名称不能超过5个字"};
        DbSimpleUserData* loadout = StoredLoadout(gear.Record(), id);
        if (loadout == nullptr)
            throw Refusal{"没有该配置"};
        loadout->set_name(name);
    });
}

DbSimpleUserDataMsg Update(const DevRequest& request) {
    const auto id = request.Int("battleConfigId");
    return Transact<DbSimpleUserDataMsg>(
        request, [&](DevGearRecord& gear, DbSimpleUserDataMsg& reply) {
            DbSimpleUserData* loadout = StoredLoadout(gear.Record(), id);
            if (loadout == nullptr)
                throw Refusal{"没有该配置"};
            DbSimpleUserData saved = ViewOf(gear.Record())->GetDefaultDbSimpleUserData();
            saved.set_id(loadout->id());
            saved.set_name(loadout->name());
            *loadout = saved;
            *reply.mutable_dbdata() = saved;
        });
}

UserDataMsg ApplyConfig(const DevRequest& request) {
    const auto id = request.Int("battleConfigId");
    return Transact<UserDataMsg>(request, [&](DevGearRecord& gear, UserDataMsg& reply) {
        CharacterDataProto& record = gear.Record();
        const DbSimpleUserData* found = StoredLoadout(record, id);
        if (found == nullptr)
            throw Refusal{"没有该配置"};
        const DbSimpleUserData loadout = *found;
        const auto view = ViewOf(record);
        auto held = [&](std::uint32_t supporter) {
            return view->GetSupporterById(supporter) != nullptr ? supporter : 0u;
        };
        record.set_supporter1(held(loadout.supporter1()));
        record.set_supporter2(held(loadout.supporter2()));
        record.set_supporter3(held(loadout.supporter3()));
        record.set_assistsupporter0(held(loadout.assist0()));
        record.set_assistsupporter1(held(loadout.assist1()));
        record.set_assistsupporter2(held(loadout.assist2()));
        record.set_assistsupporter3(held(loadout.assist3()));
        const bool ownsArtifact =
            std::any_of(record.artifacts().begin(), record.artifacts().end(),
                        [&](const auto& a) { return a.id() == loadout.artifact(); });
        record.set_artifact(ownsArtifact ? loadout.artifact() : 0);
        const std::uint32_t skills[3] = {loadout.skill1(), loadout.skill2(), loadout.skill3()};
        const std::uint32_t runes[3] = {loadout.rune1(), loadout.rune2(), loadout.rune3()};
        for (int i = 0; i < 3; ++i) {
            Orvex::Data::SkillProto* skill = view->GetSkillById(skills[i]);
            if (skill != nullptr)
                skill->set_rune(runes[i]);
            gear.SetNumbered("Skill", i + 1, skill != nullptr ? skills[i] : 0);
        }
        for (int n = 1; n <= 24; ++n) {
            if (const std::uint32_t worn = gear.Numbered("Gem", n); worn != 0)
                gear.Add(worn, 1, nullptr);
            gear.SetNumbered("Gem", n, 0);
        }
        for (int i = 0; i < loadout.gems_size() && i < 24; ++i) {
            const std::uint32_t gem = loadout.gems(i);
            if (gem != 0 && gear.Count(gem) > 0) {
                gear.Add(gem, -1, nullptr);
                gear.SetNumbered("Gem", i + 1, gem);
            }
        }
        *reply.mutable_userdata() = record;
    });
}

// The rebirth of the record: what a promotion out of level 2 or higher starts afresh.
void Rebirth(const DevServer& server, DevGearRecord& gear) {
    CharacterDataProto& record = gear.Record();
    record.set_exp(0);
    record.set_currentlevel(1);
    record.set_internallevel(1);
    record.set_floor(1);
    record.set_trial(kNewTrial);
    record.set_raiddifficulty(0);
    record.mutable_bossfightdata()->clear_contents();
    SetTimestamp(record.mutable_lastreport(), platform::DateTime::UtcNow());
    for (int n = 1; n <= 8; ++n) {
        gear.SetNumbered("EquipEvolveLevel", n, 0);
        gear.SetNumbered("Upgrade", n, 0);
    }
    const auto items = ServerTable<Orvex::Config::ItemTable>(server);
    for (auto& item : *record.mutable_items()) {
        const auto* row = items->Contents().Find(item.id());
        if (row != nullptr && row->value().type() == kMonsterMaterialType)
            item.set_count(0);
    }
}

PromotionMsg Promote(const DevRequest& request) {
    DevServer& server = request.Server();
    const auto type = request.Int("type");
    const auto promotions = ServerTable<Orvex::Config::PromotionConfigTable>(server);
    const auto conditions = ServerTable<Orvex::Config::UnlockConditionsTable>(server);
    return Transact<PromotionMsg>(request, [&](DevGearRecord& gear, PromotionMsg& reply) {
        CharacterDataProto& record = gear.Record();
        const auto* stage = promotions->Contents().Find(record.level());
        if (stage == nullptr)
            throw Refusal{"没有该晋升等级"};
        const int stages = stage->value().param_size();
        const bool last = record.internallevel() >= stages;
        if (type != (last ? 1 : 0))
            throw Refusal{"晋升类型不符"};
        if (!promotions->CanPromotion(*ViewOf(record), *conditions))
            throw Refusal{"晋升条件未达成"};
        if (!last) {
            record.set_internallevel(record.internallevel() + 1);
        } else {
            if (promotions->Contents().Find(record.level() + 1) == nullptr)
                throw Refusal{"已达最高晋升等级"};
            const bool rebirth = record.level() >= 2;
            record.set_level(record.level() + 1);
            // Every profession change starts the next level's stages from the first: its rank cap
            // holds the hero until that level's own steps are taken.
            record.set_internallevel(1);
            if (rebirth)
                Rebirth(server, gear);
        }
        reply.set_level(record.level());
        reply.set_exp(record.exp());
        reply.set_currentlevel(record.currentlevel());
        reply.set_floor(record.floor());
        reply.set_gold(record.gold());
        reply.set_coin(record.coin());
        if (record.has_lastreport())
            *reply.mutable_lastreport() = record.lastreport();
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "BattleConfig", "BuyOneSlot", BuyItemMsg, BuyOneSlot);
DEVSERVER_ENDPOINT(Game, "BattleConfig", "ModifyName", CommonMsg, ModifyName);
DEVSERVER_ENDPOINT(Game, "BattleConfig", "Update", DbSimpleUserDataMsg, Update);
DEVSERVER_ENDPOINT(Game, "BattleConfig", "ApplyConfig", UserDataMsg, ApplyConfig);
DEVSERVER_ENDPOINT(Game, "Promotion", "Promote", PromotionMsg, Promote);

}  // namespace devserver
