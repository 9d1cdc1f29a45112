/*
 * Keeps the tallies of a run's battle and reports them. Start hooks into the message broker, the
 * player's experience, the status event log and the floor-cleared target, and the counters move as
 * those fire. Entered sets the experience baseline, so gains count only from then on. Settled is
 * asked repeatedly until no battle records wait to be reported. Finish prints the summary, writes
 * the requested files and drops the subscriptions, while the destructor takes back the two global
 * hooks.
 */
#include "debug/root/ClientRunBattle.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <utility>

#include "Messages/OnHookMsg.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/flow/BattleEventLog.h"
#include "battle/flow/BattleRunTargets.h"
#include "battle/flow/GameManager.h"
#include "battle/idle/OnHookManager.h"
#include "battle/statuses/StatusEventLog.h"
#include "battle/team/Player.h"
#include "net/OXRestClient.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TopDownPicture.h"
#include "platform/engine/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::App {

namespace {

using Data::GameManager;
using Data::UserData;

constexpr float PictureHalfSize = 40;  // units around the hero

// Rounds to the nearest whole number, halves away from zero, so 12.5 prints as "13" without
// decimals.
std::string Number(double value) {
    return std::to_string(static_cast<std::int64_t>(std::llround(value)));
}

}  // namespace

// The floor's boss reward as one report line: gold and "<id>x<count>" items.
class ClientRunBattle::FloorReport final : public Data::BattleRunTargets {
public:
    explicit FloorReport(ClientRunBattle& run) : _run(run) {}
    void FloorCleared(std::int32_t floor, const Message::BossReward& reward) override {
        std::string items;
        for (const auto& item : reward.items()) {
            // Two items give "3x1,7x20"; a reward without items leaves the text empty, which
            // OnFloorCleared prints as "-".
            if (!items.empty())
                items += ',';
            items += std::to_string(item.id()) + "x" + std::to_string(item.count());
        }
        _run.OnFloorCleared(floor, reward.gold(), std::move(items));
    }

private:
    // Not owned: the run has to outlive its installed report, which is why the run's destructor
    // uninstalls it.
    ClientRunBattle& _run;
};

ClientRunBattle::ClientRunBattle(Print print, Files files)
    : _print(std::move(print)), _files(std::move(files)) {}

ClientRunBattle::~ClientRunBattle() {
    Data::BattleRunTargets::Install(nullptr);
    // Only Start fills the previous sink; without this check, a run that never started would
    // replace the current sink with an empty one.
    if (_started)
        Data::StatusEventLog::SetSink(std::move(_previousStatusSink));
}

bool ClientRunBattle::CheckWritable(const std::string& path) {
    // Append mode creates a missing file but leaves existing contents alone, so the probe itself
    // erases nothing.
    std::ofstream probe(path, std::ios::app);
    if (probe)
        return true;
    std::cerr << "ulmarch: cannot write " << path << std::endl;
    return false;
}

void ClientRunBattle::Start() {
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<Data::MessageParamDie>()
        .Subscribe([this](const Data::MessageParamDie& m) {
            if (m.target == nullptr)
                return;
            const GameManager* game = GameManager::Instance();
            // A monster's death counts as a kill whoever caused it; of the others, only the
            // controlled player's death is counted.
            if (m.target->IsMonster)
                ++_kills;
            else if (game != nullptr && game->IsControllPlayer(m.target))
                ++_deaths;
        })
        .AddTo(_subs);
    // The skills' and statuses' own events go into the battle's event log as well.
    broker.Receive<Data::MessageParamShowSkillTalent>()
        .Subscribe([](const Data::MessageParamShowSkillTalent& m) {
            Data::BattleEventLog::Add("talent", {m.Owner != nullptr ? m.Owner->Name() : "-"},
                                      {static_cast<double>(m.SkillId)});
        })
        .AddTo(_subs);
    broker.Receive<Data::MessageParamShowSkillAssiter>()
        .Subscribe([](const Data::MessageParamShowSkillAssiter& m) {
            Data::BattleEventLog::Add("assist",
                                      {m.TargetPerson != nullptr ? m.TargetPerson->Name() : "-"},
                                      {static_cast<double>(m.SkillId)});
        })
        .AddTo(_subs);
    _started = true;
    // SetSink hands back the sink it replaces, kept so that the destructor can restore it.
    _previousStatusSink = Data::StatusEventLog::SetSink(
        [](const Data::StatusEvent& e) { Data::BattleEventLog::Add(e.ToString(), {}); });
    UserData::Instance()
        .Exp()
        ->SkipLatestValueOnSubscribe()
        .Subscribe([this](double exp) {
            // Until Entered has stored a baseline, a change may just be the character's data
            // loading and must not count as a gain.
            if (!_entered)
                return;
            // A level-up starts the experience again: what is there now was gained after it.
            _expGained += exp >= _lastExp ? exp - _lastExp : exp;
            // Moves on every change: from 80, a step to 100 adds 20, and a drop to 5 then adds 5,
            // making 25.
            _lastExp = exp;
        })
        .AddTo(_subs);
    Data::BattleRunTargets::Install(std::make_shared<FloorReport>(*this));
}

void ClientRunBattle::OnFloorCleared(std::int32_t floor, std::int64_t gold, std::string items) {
    ++_floors;
    // The line shows only what came since the previous one: with 150 gained in all and 100 at the
    // last line, it prints 50.
    const double exp = _expGained - _expAtLine;
    _expAtLine = _expGained;
    _print("floor cleared: " + std::to_string(floor) + " gold " + std::to_string(gold) + " exp " +
           Number(exp) + " items " + (items.empty() ? std::string("-") : items));
}

void ClientRunBattle::Entered() {
    _entered = true;
    _lastExp = UserData::Instance().Exp()->Value();
}

// True means there is nothing left to wait for; false asks the caller to try again later.
bool ClientRunBattle::Settled() {
    auto* idle = Data::OnHookManager::Instance();
    if (idle == nullptr)
        return true;
    // With the retry hint up the server gives no reply: nothing settles before a player answers,
    // which no limited run does (not a tap: it only reads whether the hint is up).
    if (const auto* rest = Net::OXRestClient::Instance(); rest != nullptr && rest->HintOpen())
        return true;
    if (!idle->CanReport())
        return false;
    if (idle->BattleRecords().empty())
        return true;
    // Still false after sending: a later call has to find the records empty before the battle
    // counts as settled.
    idle->Report(false);
    return false;
}

bool ClientRunBattle::Finish() {
    UserData& user = UserData::Instance();
    const auto* idle = Data::OnHookManager::Instance();
    _print("summary: floors " + std::to_string(_floors) + " kills " + std::to_string(_kills) +
           " deaths " + std::to_string(_deaths) + " reports " +
           std::to_string(idle != nullptr ? idle->ReportsApplied() : 0) + " gold " +
           std::to_string(user.Gold()->Value()) + " exp " + Number(_expGained) + " level " +
           std::to_string(user.Level()->Value()));
    bool written = true;
    if (!_files.BattleLog.empty()) {
        std::ofstream out(_files.BattleLog, std::ios::binary | std::ios::trunc);
        out << Data::BattleEventLog::Text();
        // Closing flushes the buffer, so a late write error shows in the stream's state checked
        // next; a failed open shows there too.
        out.close();
        if (!out) {
            std::cerr << "ulmarch: cannot write " << _files.BattleLog << std::endl;
            written = false;
        }
    }
    if (!_files.Picture.empty()) {
        platform::TopDownPicture::Options view;
        const GameManager* game = GameManager::Instance();
        // Without a controlled player the picture keeps the default view of its options.
        if (game != nullptr && game->ControllPlayer() != nullptr) {
            const platform::Vector3 at = game->ControllPlayer()->GetTransform()->Position();
            // A hero at x 100, z 20 gives a view from 60 to 140 in x and from -20 to 60 in z.
            view.min = {at.x - PictureHalfSize, 0, at.z - PictureHalfSize};
            view.max = {at.x + PictureHalfSize, 0, at.z + PictureHalfSize};
        }
        // A failed picture only turns the result false; the exception must not skip the clean-up
        // below.
        try {
            platform::TopDownPicture::WritePng(_files.Picture, view);
        } catch (const std::exception& e) {
            std::cerr << "ulmarch: cannot write " << _files.Picture << ": " << e.what()
                      << std::endl;
            written = false;
        }
    }
    // The handlers capture this object, so they end here; the floor report and status sink stay
    // until the destructor.
    _subs.Clear();
    return written;
}

}  // namespace Orvex::App
