// The tower character's reward boxes: "Tower/DefineTowerBox" draws an undefined rune box's offer of
// up to three different runes; the four openings take the offered entry at "boxIndex" into the
// tower character (skills and supporters into slot 0-2, a rune onto the held skill it belongs to,
// else onto the first held skill) or, for -1, grant three times the experience of a minute, and
// drop the box. A box not held, of another kind, still undefined, or an index or slot out of range
// is refused with a message and nothing stored; a definition's reply is the bare box, so it refuses
// a box not held with a 400. One transaction each.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "DataStructs/UserData.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "Messages/TowerBoxMsg.pb.h"
#include "data/hero/RuneUnlockTable.h"
#include "data/idle/TowerBoxType.h"
#include "data/idle/TowerCharacterDataView.h"
#include "data/idle/TowerExpTable.h"
#include "data/idle/TowerOnHookCalculater.h"
#include "data/idle/TowerStageTable.h"
#include "devserver/DevServer.h"
#include "devserver/http/DevEndpoint.h"
#include "devserver/http/DevHttpError.h"
#include "devserver/http/Refusal.h"
#include "devserver/idle/TowerRecord.h"
#include "devserver/state/DevTables.h"

namespace devserver {
namespace {

using Orvex::Config::TowerBoxType;
using Orvex::Data::CharacterDataProto;
using Orvex::Data::TowerBoxProto;
using Orvex::Data::TowerCharacterDataProto;
using Orvex::Message::TowerBoxMsg;

constexpr int kOfferedRunes = 3;
constexpr double kDeclineMinutes = 3;  // a declined box is worth three minutes of climbing

std::uint32_t BoxId(const DevRequest& request) {
    const std::int64_t id = request.Int("boxId");
    if (id < 0 || id > 0xFFFFFFFFll)
        throw DevHttpError(400, "boxId is not an id");
    return static_cast<std::uint32_t>(id);
}

// The first held box of that id; none when not held.
int HeldBox(const TowerCharacterDataProto& tower, std::uint32_t id) {
    for (int i = 0; i < tower.towerboxes_size(); ++i) {
        if (tower.towerboxes(i).id() == id)
            return i;
    }
    return -1;
}

std::size_t OfferSize(const TowerBoxProto& box) {
    switch (static_cast<TowerBoxType>(box.rewardtype())) {
        case TowerBoxType::Weapon:
            return static_cast<std::size_t>(box.artifacts_size());
        case TowerBoxType::Skill:
            return static_cast<std::size_t>(box.skills_size());
        case TowerBoxType::Rune:
            return static_cast<std::size_t>(box.runes_size());
        case TowerBoxType::Supporter:
            return static_cast<std::size_t>(box.supporters_size());
    }
    return 0;
}

Orvex::Data::SkillProto* SkillSlot(TowerCharacterDataProto& tower, int slot) {
    switch (slot) {
        case 0:
            return tower.mutable_skill1();
        case 1:
            return tower.mutable_skill2();
        default:
            return tower.mutable_skill3();
    }
}

Orvex::Data::SupporterProto* SupporterSlot(TowerCharacterDataProto& tower, int slot) {
    switch (slot) {
        case 0:
            return tower.mutable_supporter1();
        case 1:
            return tower.mutable_supporter2();
        default:
            return tower.mutable_supporter3();
    }
}

bool HoldsSkill(const TowerCharacterDataProto& tower, int slot) {
    return slot == 0   ? tower.has_skill1() && tower.skill1().id() != 0
           : slot == 1 ? tower.has_skill2() && tower.skill2().id() != 0
                       : tower.has_skill3() && tower.skill3().id() != 0;
}

// The rune goes onto the held skill it belongs to, else onto the first held skill; false when the
// character holds no skill.
bool PlaceRune(const DevRequest& request, TowerCharacterDataProto& tower, std::uint32_t rune) {
    const auto runes = ServerTable<Orvex::Config::RuneUnlockTable>(request.Server());
    const std::uint32_t related =
        runes->IsRuneId(rune)
            ? Orvex::Config::RuneUnlockTable::GetRelatedSkill(runes->GetOneRuneUnlockById(rune))
            : 0;
    int target = -1;
    for (int slot = 0; slot < 3; ++slot) {
        if (!HoldsSkill(tower, slot))
            continue;
        if (target < 0)
            target = slot;
        if (SkillSlot(tower, slot)->id() == related) {
            target = slot;
            break;
        }
    }
    if (target < 0)
        return false;
    SkillSlot(tower, target)->set_rune(rune);
    return true;
}

// What every opening answers: the slots after the change, experience and level.
void Answer(const TowerCharacterDataProto& tower, TowerBoxMsg& reply) {
    if (tower.has_artifact())
        *reply.mutable_artifact() = tower.artifact();
    if (tower.has_skill1())
        *reply.mutable_skill1() = tower.skill1();
    if (tower.has_skill2())
        *reply.mutable_skill2() = tower.skill2();
    if (tower.has_skill3())
        *reply.mutable_skill3() = tower.skill3();
    if (tower.has_supporter1())
        *reply.mutable_supporter1() = tower.supporter1();
    if (tower.has_supporter2())
        *reply.mutable_supporter2() = tower.supporter2();
    if (tower.has_supporter3())
        *reply.mutable_supporter3() = tower.supporter3();
    reply.set_exp(tower.exp());
    reply.set_currentlevel(tower.currentlevel());
}

// One opening of a box of `kind`; `slot` is -1 for the kinds without one.
TowerBoxMsg Open(const DevRequest& request, TowerBoxType kind, const char* slotField) {
    const std::uint32_t boxId = BoxId(request);
    const std::int64_t index = request.Int("boxIndex");
    const std::int64_t slot = slotField != nullptr ? request.Int(slotField) : -1;
    const auto stages = ServerTable<Orvex::Config::TowerStageTable>(request.Server());
    const auto multiples = ServerTable<Orvex::Config::TowerExpTable>(request.Server());
    return TransactTower<TowerBoxMsg>(
        request, [&](CharacterDataProto&, TowerCharacterDataProto& tower, TowerBoxMsg& reply) {
            const int held = HeldBox(tower, boxId);
            if (held < 0)
                throw Refusal{"没有该宝箱"};
            const TowerBoxProto box = tower.towerboxes(held);
            if (box.rewardtype() != static_cast<std::int32_t>(kind) || box.undefined())
                throw Refusal{"宝箱类型不符"};
            const bool declined = index == -1;
            if (!declined && (index < 0 || static_cast<std::size_t>(index) >= OfferSize(box)))
                throw Refusal{"没有该选项"};
            if (slotField != nullptr && !declined && (slot < 0 || slot > 2))
                throw Refusal{"没有该位置"};
            if (declined) {
                tower.set_exp(
                    tower.exp() +
                    kDeclineMinutes *
                        Orvex::Data::TowerOnHookCalculater::GetBaseTowerExpReward(
                            Orvex::Data::TowerCharacterDataView(tower), *stages, *multiples));
            } else {
                const int at = static_cast<int>(index);
                switch (kind) {
                    case TowerBoxType::Weapon:
                        *tower.mutable_artifact() = box.artifacts(at);
                        break;
                    case TowerBoxType::Skill:
                        *SkillSlot(tower, static_cast<int>(slot)) = box.skills(at);
                        break;
                    case TowerBoxType::Supporter:
                        *SupporterSlot(tower, static_cast<int>(slot)) = box.supporters(at);
                        break;
                    case TowerBoxType::Rune:
                        if (!PlaceRune(request, tower, box.runes(at)))
                            throw Refusal{"没有可镶嵌的技能"};
                        break;
                }
            }
            tower.mutable_towerboxes()->DeleteSubrange(held, 1);
            Answer(tower, reply);
        });
}

TowerBoxProto Define(const DevRequest& request) {
    const std::uint32_t boxId = BoxId(request);
    const auto runes = ServerTable<Orvex::Config::RuneUnlockTable>(request.Server());
    std::vector<std::uint32_t> pool;
    for (std::uint32_t skill : runes->GetAllSkills()) {
        for (const auto* row : runes->GetRunesBySkillId(skill))
            pool.push_back(Orvex::Config::RuneUnlockTable::GetRuneID(*row));
    }
    std::sort(pool.begin(), pool.end());
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    std::mt19937 random(std::random_device{}());
    std::shuffle(pool.begin(), pool.end(), random);
    TowerBoxProto reply;  // the bare box: the reply has no Success
    Transact<Orvex::Message::CommonMsg>(
        request, [&](CharacterDataProto& r, Orvex::Message::CommonMsg&) {
            const int at = r.has_towerdata() ? HeldBox(r.towerdata(), boxId) : -1;
            if (at < 0 ||
                r.towerdata().towerboxes(at).rewardtype() != static_cast<int>(TowerBoxType::Rune))
                throw DevHttpError(400, "no rune box " + std::to_string(boxId) + " is held");
            auto& tower = *r.mutable_towerdata();
            TowerBoxProto& box = *tower.mutable_towerboxes(at);
            // A box defined already answers its offer again, so a resent request draws nothing new.
            if (box.undefined()) {
                box.clear_runes();
                for (std::size_t i = 0; i < pool.size() && i < kOfferedRunes; ++i)
                    box.add_runes(pool[i]);
                box.set_undefined(false);
            }
            reply = box;
        });
    return reply;
}

TowerBoxMsg OpenSkill(const DevRequest& request) {
    return Open(request, TowerBoxType::Skill, "skillIndex");
}
TowerBoxMsg OpenSupporter(const DevRequest& request) {
    return Open(request, TowerBoxType::Supporter, "supporterIndex");
}
TowerBoxMsg OpenRune(const DevRequest& request) {
    return Open(request, TowerBoxType::Rune, nullptr);
}
TowerBoxMsg OpenArtifact(const DevRequest& request) {
    return Open(request, TowerBoxType::Weapon, nullptr);
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Tower", "DefineTowerBox", TowerBoxProto, Define);
DEVSERVER_ENDPOINT(Game, "Tower", "OpenSkillBox", TowerBoxMsg, OpenSkill);
DEVSERVER_ENDPOINT(Game, "Tower", "OpenSupporterBox", TowerBoxMsg, OpenSupporter);
DEVSERVER_ENDPOINT(Game, "Tower", "OpenRuneBox", TowerBoxMsg, OpenRune);
DEVSERVER_ENDPOINT(Game, "Tower", "OpenArtifactBox", TowerBoxMsg, OpenArtifact);

}  // namespace devserver
