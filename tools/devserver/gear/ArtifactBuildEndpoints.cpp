// The artifact smithy on the local server: a build draws with the table's own building rule (gold
// bought extra draws included) from amounts within the smithy's caps and the player's holdings; the
// finish hands the artifact out at once and enters it in the list of finished builds that every
// player shares. A finish before the end time costs one fast-build item, except for the player's
// first collected build. A mark keeps the served list's own entry of the id sent.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DataStructs/RankData.pb.h"
#include "Messages/BuildArtifactMsg.pb.h"
#include "Messages/CommonMsg.pb.h"
#include "data/core/ConfigsExtensions.h"
#include "data/gear/GoldCostForSupportArtifactTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "devserver/gear/DevGearRecord.h"
#include "devserver/state/DevTables.h"
#include "devserver/http/DevEndpoint.h"
#include "platform/base/DateTime.h"

namespace devserver {
namespace {

using Orvex::Config::SupportArtifactTable;
using Orvex::Message::BuildArtifactMsg;
using Orvex::Message::CommonMsg;

constexpr std::uint32_t kSmithyBuilding = 2;

// A draw source of its own: the server's draws are none of the client's.
class ServerRandom final : public Orvex::Data::RandomSource {
public:
    std::int32_t Next(std::int32_t max) override {
        // uniform_int_distribution includes both of its bounds, so the upper one is max - 1: a max
        // of 3 gives 0, 1 or 2. A max of zero or less would make an invalid range, so those calls
        // go to the base class.
        return max <= 0 ? Orvex::Data::RandomSource::Next(max)
                        : std::uniform_int_distribution<std::int32_t>(0, max - 1)(engine_);
    }

private:
    std::mt19937 engine_{std::random_device()()};
};

std::uint32_t SmithyLevel(const Orvex::Data::CharacterDataProto& record) {
    for (const auto& b : record.buildings()) {
        if (b.id() == kSmithyBuilding)
            return b.level();
    }
    // A record without the smithy counts as level 0, and NewBuild asks for the cap of that level
    // like any other.
    return 0;
}

// A collected build stays in the record with isgot set, so the presence of the field alone does
// not mean a job is open. NewBuild refuses while this is true, Finish while it is false.
bool JobRunning(const Orvex::Data::CharacterDataProto& record) {
    return record.has_artifactbuild() && record.artifactbuild().eid() != 0 &&
           !record.artifactbuild().isgot();
}

BuildArtifactMsg NewBuild(const DevRequest& request) {
    std::vector<std::int64_t> materials;
    for (const auto& text : request.All("materials"))
        materials.push_back(std::stoll(text));
    const std::int64_t gold = request.Int("gold");
    const auto artifacts = ServerTable<SupportArtifactTable>(request.Server());
    const auto goldCost =
        ServerTable<Orvex::Config::GoldCostForSupportArtifactTable>(request.Server());
    return Transact<BuildArtifactMsg>(request, [&](DevGearRecord& gear, BuildArtifactMsg& reply) {
        auto& r = gear.Record();
        if (JobRunning(r))
            throw Refusal{"正在建造中"};
        // This check must stay ahead of the loop below, which reads materials[0] to materials[3]
        // without looking at the size.
        if (materials.size() != 4)
            throw Refusal{"需要消耗4种资源进行建造"};
        const std::int64_t cap = SupportArtifactTable::GetMaxCountBySmithyLevel(SmithyLevel(r));
        // The order matters: the first amount sent is charged as MATERIAL_A_ID, the second as
        // MATERIAL_B_ID, and so on.
        const std::uint32_t ids[] = {
            SupportArtifactTable::MATERIAL_A_ID, SupportArtifactTable::MATERIAL_B_ID,
            SupportArtifactTable::MATERIAL_C_ID, SupportArtifactTable::MATERIAL_D_ID};
        std::vector<DevGearRecord::Cost> costs;
        for (std::size_t i = 0; i < 4; ++i) {
            if (materials[i] < SupportArtifactTable::MIN_MATERIAL_COST || materials[i] > cap) {
                throw Refusal{"材料数量超出范围"};
            }
            costs.emplace_back(ids[i], materials[i]);
        }
        // A negative amount would slip past the cost list, which takes only gold above zero, and
        // still reach the draw and the stored job. Zero is allowed and adds no cost.
        if (gold < 0)
            throw Refusal{"金币数量错误"};
        if (gold > 0)
            costs.emplace_back(DevGearRecord::GoldId, gold);
        // Materials and gold are tested as one list before anything is drawn or paid.
        if (!gear.CanPay(costs))
            throw Refusal{"材料不足"};
        ServerRandom random;
        const auto& built = artifacts->Build(materials, gold, goldCost.get(), random);
        gear.Pay(costs, reply.mutable_items());
        auto* job = r.mutable_artifactbuild();
        // The field may still hold the last collected build. Without the clear, its isgot would
        // make the new job look collected, and add_cost would append to the old four amounts.
        job->Clear();
        job->set_eid(artifacts->EID(built));
        std::int64_t seconds = 0;
        std::int32_t nanos = 0;
        platform::DateTime::UtcNow().ToTimestamp(seconds, nanos);
        job->mutable_starttime()->set_seconds(seconds);
        job->mutable_starttime()->set_nanos(nanos);
        job->set_buildtime(built.time());
        for (std::int64_t m : materials)
            job->add_cost(m);
        job->set_goldcost(gold);
        *reply.mutable_artifactbuild() = *job;
    });
}

// The build time is in minutes and the start in seconds; the start's nanos are ignored. A start at
// 1000 with a build time of 20 ends at 2200: 2199 is still before the end, 2200 is not. The cast
// makes the multiplication 64-bit.
bool BeforeEnd(const Orvex::Data::ArtifactBuildProto& job) {
    const std::int64_t end =
        job.starttime().seconds() + static_cast<std::int64_t>(job.buildtime()) * 60;
    return platform::DateTime::UtcNow().ToUnixTimeSeconds() < end;
}

BuildArtifactMsg Finish(const DevRequest& request) {
    BuildArtifactMsg result =
        Transact<BuildArtifactMsg>(request, [&](DevGearRecord& gear, BuildArtifactMsg& reply) {
            auto& r = gear.Record();
            if (!JobRunning(r))
                throw Refusal{"没有正在建造的神器"};
            // The count is still that of earlier collections here, as it is raised only further
            // down. A build past its end time skips this block and costs nothing.
            if (BeforeEnd(r.artifactbuild()) && r.artifactbuildcount() > 0) {
                const std::vector<DevGearRecord::Cost> fast{
                    {Orvex::Config::ConfigsExtensions::FAST_BUILD, 1}};
                if (!gear.CanPay(fast))
                    throw Refusal{"加速道具不足"};
                gear.Pay(fast, reply.mutable_items());
            }
            auto* job = r.mutable_artifactbuild();
            // From here JobRunning is false, so a second Finish is refused and NewBuild is open
            // again.
            job->set_isgot(true);
            // The new id is one above the highest in use, and 1 when the player has no artifacts.
            // Ids 2 and 5 give 6; gaps are not filled.
            std::uint32_t id = 1;
            for (const auto& a : r.supporterartifacts())
                id = std::max(id, a.id() + 1);
            auto* artifact = r.add_supporterartifacts();
            artifact->set_id(id);
            artifact->set_eid(job->eid());
            artifact->set_level(1);
            artifact->set_isnew(true);
            // The handbook gets one entry per eid. A repeat of a known artifact still adds an
            // artifact above, but no second entry here.
            const auto& book = r.supporterartifacthandbook();
            if (std::none_of(book.begin(), book.end(),
                             [&](const auto& b) { return b.eid() == job->eid(); })) {
                auto* entry = r.add_supporterartifacthandbook();
                entry->set_eid(job->eid());
                entry->set_isget(true);
            }
            r.set_artifactbuildcount(r.artifactbuildcount() + 1);
            // The entry is stored without an id, since the row's id exists only after the insert;
            // GetList and Mark fill it in from the row.
            Orvex::Data::ArtifactBuildInfo info;
            *info.mutable_cost() = job->cost();
            info.set_eid(job->eid());
            // This is the moment of collection, which can be earlier or later than the build's
            // computed end.
            info.set_finishtime(
                static_cast<std::int32_t>(platform::DateTime::UtcNow().ToUnixTimeSeconds()));
            info.set_name(r.name());
            request.State().Execute("INSERT INTO artifact_builds (data) VALUES (?)",
                                    {DevBlob{info.SerializeAsString()}});
            *reply.mutable_artifactbuild() = *job;
            *reply.mutable_supporterartifact() = *artifact;
        });
    return result;
}

// The latest fifty finished builds of every player, newest first.
Orvex::Data::ArtifactBuildListProto GetList(const DevRequest& request) {
    Orvex::Data::ArtifactBuildListProto list;
    for (const auto& row :
         request.State().Select("SELECT id, data FROM artifact_builds ORDER BY id DESC LIMIT 50")) {
        auto* info = list.add_buildlistdata();
        info->ParseFromString(std::get<DevBlob>(row[1]).Bytes);
        // The id is set after parsing because ParseFromString clears the message first.
        info->set_id(static_cast<std::uint32_t>(std::get<std::int64_t>(row[0])));
    }
    return list;
}

// The id of a mark's "info" text ("id" as a number or a decimal string), 0 when it names none.
std::uint32_t MarkedId(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so ends as 0.
    const auto info = nlohmann::json::parse(text, nullptr, false);
    if (!info.is_object() || !info.contains("id"))
        return 0;
    const auto& id = info["id"];
    // Negative numbers and fractions are not unsigned, so they fall through to 0.
    if (id.is_number_unsigned())
        return id.get<std::uint32_t>();
    if (id.is_string()) {
        const std::string digits = id.get<std::string>();
        // Ten digits are enough for the largest 32-bit value, 4294967295, and keep stoull from
        // overflowing. "4294967296" passes this test but gives 0 below. The digit test also bars
        // signs and spaces, which stoull would accept.
        if (!digits.empty() && digits.size() <= 10 &&
            digits.find_first_not_of("0123456789") == std::string::npos) {
            const auto value = std::stoull(digits);
            return value <= UINT32_MAX ? static_cast<std::uint32_t>(value) : 0;
        }
    }
    return 0;
}

// Only the id of the text sent counts: the entry kept is the one the list served under that id.
CommonMsg Mark(const DevRequest& request) {
    const std::uint32_t id = MarkedId(request.Text("info"));
    // The lookup has no limit of fifty, so an entry that has dropped off the served list can still
    // be marked.
    const auto rows = request.State().Select("SELECT data FROM artifact_builds WHERE id = ?",
                                             {static_cast<std::int64_t>(id)});
    // This runs outside Transact, so the refusal is returned as a reply, not thrown as in the
    // lambdas.
    if (id == 0 || rows.empty())
        return RefusedReply<CommonMsg>("没有这条建造记录");
    Orvex::Data::ArtifactBuildInfo served;
    served.ParseFromString(std::get<DevBlob>(rows[0][0]).Bytes);
    served.set_id(id);
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        auto& r = gear.Record();
        const auto& marked = r.markedbuildinfos();
        // Marking the same id again changes nothing and is not refused.
        if (std::none_of(marked.begin(), marked.end(),
                         [id](const auto& m) { return m.id() == id; }))
            *r.add_markedbuildinfos() = served;
    });
}

CommonMsg Unmark(const DevRequest& request) {
    const std::int64_t id = request.Int("infoid");
    return Transact<CommonMsg>(request, [&](DevGearRecord& gear, CommonMsg&) {
        auto* marked = gear.Record().mutable_markedbuildinfos();
        // Walking from the end keeps the remaining indexes right, as each deletion shifts the
        // later entries down. An id that is not marked leaves the list as it was.
        for (int i = marked->size() - 1; i >= 0; --i) {
            if (marked->Get(i).id() == id)
                marked->DeleteSubrange(i, 1);
        }
    });
}

}  // namespace

DEVSERVER_ENDPOINT(Game, "Tavern", "Mark", CommonMsg, Mark);
DEVSERVER_ENDPOINT(Game, "Tavern", "Unmark", CommonMsg, Unmark);
DEVSERVER_ENDPOINT(Game, "Tavern", "NewBuild", BuildArtifactMsg, NewBuild);
DEVSERVER_ENDPOINT(Game, "Tavern", "Finish", BuildArtifactMsg, Finish);
DEVSERVER_ENDPOINT(Game, "Tavern", "GetList", Orvex::Data::ArtifactBuildListProto, GetList);

}  // namespace devserver
