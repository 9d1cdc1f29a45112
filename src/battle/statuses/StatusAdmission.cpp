/*
 * Decides whether a status may join a person and carries out the change. TryAddEffect finds the
 * config row, checks its icon name, compares the new record with the statuses already there,
 * creates the object through AddEffect and runs its Init. Only after that are the beaten statuses
 * ended and the new one listed and published, so a refusal at an earlier step ends none of the old
 * ones. Install hands this entry point to BattleServices, through which other code can reach it.
 */
#include "battle/statuses/StatusAdmission.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Configs/Status.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/BattleServices.h"
#include "battle/actors/Person.h"
#include "battle/statuses/AllStatusTable.h"
#include "battle/statuses/Status500.h"
#include "battle/statuses/StatusEventLog.h"
#include "battle/statuses/StatusParams.h"
#include "data/hero/StatusTable.h"
#include "framework/FlintLog.h"
#include "platform/io/SafeName.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

using Kind = StatusEvent::Kind;

// The row under `key` kept with its table; none (logged with the table's text) without one.
StatusRow RowOf(std::uint32_t key) {
    const auto table = Config::StatusTable::Instance();
    try {
        // A missing table is thrown too, so that it ends like a missing row: one logged error and
        // a null row.
        if (table == nullptr)
            throw std::runtime_error("没有id为" + std::to_string(key) + "的status配置信息");
        return table->Keep(table->GetOneStatusById(key));
    } catch (const std::runtime_error& e) {
        Flint::FlintLog::LogError(e.what());
        return nullptr;
    }
}

// The first listed status of row ID `id`.
StatusBase* FindById(const Person& person, std::uint32_t id) {
    for (const auto& status : person.AllStatus()) {
        if (status->id == id)
            return status.get();
    }
    return nullptr;
}

// Takes back what admission gave a status whose Init failed: its place under its parent and an
// icon it may have shown.
void Abandon(Person& person, const Config::OneStatus& cfg,
             const std::shared_ptr<StatusBase>& status) {
    // AddEffect links a child to its parent before Init runs, so without this the parent would
    // keep a status that never joined the person's list.
    if (cfg.prestatus() != 0) {
        if (auto* parent = FindById(person, cfg.prestatus())) {
            auto& children = parent->childStatus;
            children.erase(std::remove(children.begin(), children.end(), status), children.end());
        }
    }
    status->HideIcon();
}

}  // namespace

bool StatusAdmission::TryAddEffect(Person& person, std::uint32_t id,
                                   const std::vector<std::any>& param) {
    // Key 0 is turned down silently, with neither a log line nor an event.
    if (id == 0)
        return false;
    const StatusRow cfg = RowOf(id);
    if (cfg == nullptr) {
        StatusEventLog::Write(Kind::Refused, &person, id, 0);
        return false;
    }
    // The HUD loads the icon by name: anything but a plain name is refused before it shows.
    if (!cfg->icon().empty() && !platform::SafeName::IsPlainName(cfg->icon())) {
        Flint::FlintLog::LogErrorForamt(
            "status key {0} (ID {1}) refused: icon \"{2}\" is no plain name", id, cfg->id(),
            cfg->icon());
        StatusEventLog::Write(Kind::Refused, &person, id, cfg->id());
        return false;
    }
    StatusData record = StatusData::Of(*cfg);
    // Beaten statuses are only collected during the loop. A later one may still refuse the
    // newcomer, and then those already beaten must stay.
    std::vector<std::shared_ptr<StatusBase>> toReplace;
    const auto& statuses = person.AllStatus();
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        const auto& other = statuses[i];
        // The comparison marks the loser on either side: a false combineResult on the record
        // refuses the new status, one on the other status marks that for replacement. The same
        // record goes through all comparisons.
        StatusData::CombineTwo(other->statusData(), record);
        if (!record.combineResult) {
            other->RejectOther(param);
            const Config::OneStatus& o = *other->StatusCfg();
            Flint::FlintLog::LogFormat(
                "Can Not Add New Status, because status id {0}-Priority{1}-type{2} reject  new "
                "status id {3}-Priority{4}-type{5}",
                o.id(), o.priority(), o.type(), cfg->id(), cfg->priority(), cfg->type());
            StatusEventLog::Write(Kind::Refused, &person, id, cfg->id());
            return false;
        }
        if (!other->statusData().combineResult)
            toReplace.push_back(other);
    }
    if (!CanAddBySpecailProcess(person, *cfg)) {
        StatusEventLog::Write(Kind::Refused, &person, id, cfg->id());
        return false;
    }
    const auto status = AddEffect(person, cfg);
    if (status == nullptr) {
        StatusEventLog::Write(Kind::Refused, &person, id, cfg->id());
        return false;
    }
    // The caller's key selects the row, while the row's ID selects the class and is what a parent
    // is found by. The status carries both, and the Replaced event reports both.
    status->key = id;
    try {
        status->Init(cfg, &person, param);
    } catch (const StatusParamError& e) {
        Abandon(person, *cfg, status);
        Flint::FlintLog::LogErrorForamt("status key {0} (ID {1}) refused: {2}", id, cfg->id(),
                                        e.what());
        StatusEventLog::Write(Kind::Refused, &person, id, cfg->id());
        return false;
    } catch (...) {
        Abandon(person, *cfg, status);
        throw;
    }
    // Both sides are told of the replacement before Destroy, while the old status has not yet been
    // torn down. The shared pointers in toReplace keep each old object alive for the log line
    // after it.
    for (const auto& old : toReplace) {
        old->ReplacedByOther(status.get());
        status->ReplacedByMe(old.get(), &person);
        StatusEventLog::Write(Kind::Replaced, &person, old->key, old->id);
        old->Destroy();
        const Config::OneStatus& o = *old->StatusCfg();
        Flint::FlintLog::LogFormat(
            "status id {0}-Priority{1}-tyepe{2} replaced by  new status id {3}-Priority{4}-type{5}",
            o.id(), o.priority(), o.type(), cfg->id(), cfg->priority(), cfg->type());
    }
    // Listed before the message goes out, so a subscriber already finds the status on the person.
    // During its own Init it is not yet in that list.
    person.AddStatus(status);
    platform::rx::MessageBroker::Default().Publish(MessageParamStatusAdd{&person, status.get()});
    StatusEventLog::Write(Kind::Admitted, &person, id, cfg->id());
    return true;
}

bool StatusAdmission::CanAddBySpecailProcess(const Person& person, const Config::OneStatus& cfg) {
    // A row of Type 20 is refused while a Status500 is on the person; one of Type 19 is not
    // affected.
    if (Status500::IsControlType(cfg.type()) && person.IsStatusAdded<Status500>()) {
        Flint::FlintLog::LogFormat("ID={0},name={1} can not added when status 500 exist!", cfg.id(),
                                   cfg.name());
        return false;
    }
    return true;
}

std::shared_ptr<StatusBase> StatusAdmission::AddEffect(Person& person, const StatusRow& cfg) {
    // The class and the parent are both looked up before the object is made, so a failure here
    // leaves nothing to undo.
    const auto make = AllStatusTable::Find(cfg->id());
    if (make == nullptr) {
        Flint::FlintLog::LogErrorForamt(
            "add status failed,AllStatusTable not contain status Id {0}", cfg->id());
        return nullptr;
    }
    StatusBase* parent = nullptr;
    if (cfg->prestatus() != 0) {
        parent = FindById(person, cfg->prestatus());
        if (parent == nullptr) {
            Flint::FlintLog::LogErrorForamt("add status failed,not exist parent status {0}",
                                            cfg->prestatus());
            return nullptr;
        }
    }
    auto status = make();
    if (parent != nullptr)
        parent->AddChildStatus(status);
    return status;
}

void StatusAdmission::Install() {
    BattleServices::InstallTryAddEffect(&StatusAdmission::TryAddEffect);
}

}  // namespace Orvex::Data
