/*
 * Collects battle events as text lines in one log shared by the whole process. Begin empties it,
 * notes the starting frame and time and subscribes to the broker; the handlers go through the same
 * Add that other code calls directly. End only drops the subscriptions, so the lines can still be
 * read through Lines or Text.
 */
#include "battle/flow/BattleEventLog.h"

#include <charconv>
#include <cstdio>
#include <string_view>
#include <utility>

#include "battle/actors/BattleMessages.h"
#include "battle/actors/Person.h"
#include "battle/actors/PersonAttackArgs.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data {

namespace {

struct Log {
    std::vector<std::string> lines;
    int startFrame = 0;
    double startTime = 0;
    platform::rx::CompositeDisposable subscriptions;
};

Log& TheLog() {
    static Log log;
    // A static initialiser runs once, so the reset hook is added on first use and not again with
    // each battle.
    static const bool hooked = [] {
        platform::Engine::Instance().AddResetHook([] {
            TheLog().subscriptions.Clear();
            TheLog().lines.clear();
            TheLog().startFrame = 0;
            TheLog().startTime = 0;
        });
        return true;
    }();
    (void)hooked;
    return log;
}

// Fixed notation with three decimals, whatever the process locale.
void AppendNumber(std::string& line, double value) {
    char buffer[64];
    // to_chars writes no terminating zero, so the append must stop at result.ptr. The value 5.0666
    // gives "5.067" and 1 gives "1.000".
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    line.append(buffer, result.ptr);
}

// The dash keeps the later fields of a line in their places when an actor is missing.
std::string_view NameOf(Person* person) {
    return person != nullptr ? std::string_view(person->Name()) : std::string_view("-");
}

// Splits the type into a name and a critical flag, so Skill and SkillCritical are both "skill" and
// differ only in the flag. A type without a case of its own comes out as "other".
std::pair<std::string_view, bool> HitKind(DamageType type) {
    switch (type) {
        case DamageType::Normal:
            return {"normal", false};
        case DamageType::Critical:
            return {"normal", true};
        case DamageType::Skill:
            return {"skill", false};
        case DamageType::SkillCritical:
            return {"skill", true};
        case DamageType::Sputtering:
            return {"splash", false};
        case DamageType::RealHurt:
            return {"true", false};
        case DamageType::KeepOff:
            return {"kept-off", false};
        case DamageType::HitlessPyhsical:
        case DamageType::HitlessMagic:
            return {"immune", false};
    }
    return {"other", false};
}

}  // namespace

void BattleEventLog::Begin() {
    Log& log = TheLog();
    // Dropping the old subscriptions first keeps a second Begin without an End from logging each
    // event twice.
    log.subscriptions.Clear();
    log.lines.clear();
    log.startFrame = platform::Time::frameCount();
    log.startTime = platform::Time::timeAsDouble();
    auto& broker = platform::rx::MessageBroker::Default();
    broker.Receive<MessageParamDie>()
        .Subscribe([](const MessageParamDie& m) {
            // The victim comes first here, while a hit line starts with the attacker.
            Add("death", {NameOf(m.target), NameOf(m.owner)});
        })
        .AddTo(log.subscriptions);
    // One line per hit: attacker, target, its kind, the amount and whether it was critical.
    broker.Receive<PersonAttackArgs>()
        .Subscribe([](const PersonAttackArgs& hit) {
            const auto [kind, critical] = HitKind(hit.Type());
            // The flag is written as a number too: a critical skill hit for 12 ends in "skill
            // 12.000 1.000".
            Add("hit", {NameOf(hit.owner()), NameOf(hit.target()), kind},
                {hit.Damage(), critical ? 1.0 : 0.0});
        })
        .AddTo(log.subscriptions);
    broker.Receive<MessageParamKillAllMonster>()
        .Subscribe([](const MessageParamKillAllMonster&) { Add("waveclear", {}); })
        .AddTo(log.subscriptions);
}

void BattleEventLog::End() {
    TheLog().subscriptions.Clear();
}

void BattleEventLog::Add(std::string_view kind, std::initializer_list<std::string_view> actors,
                         std::initializer_list<double> numbers) {
    Log& log = TheLog();
    char head[32];
    // The frame is padded to five places, so 152 becomes "  152 "; a longer number widens the
    // column and isn't cut.
    std::snprintf(head, sizeof head, "%5d ", platform::Time::frameCount() - log.startFrame);
    std::string line(head);
    std::string time;
    AppendNumber(time, platform::Time::timeAsDouble() - log.startTime);
    // Pads the time to eight places: "5.067" gets three spaces. The size test is needed because
    // the subtraction is unsigned and would wrap for a text longer than eight characters, such as
    // "12345.678".
    line.append(time.size() < 8 ? 8 - time.size() : 0, ' ').append(time);
    line.append(" ").append(kind);
    for (auto actor : actors)
        line.append(" ").append(actor);
    for (double number : numbers) {
        line.append(" ");
        AppendNumber(line, number);
    }
    log.lines.push_back(std::move(line));
}

// Refers to the live list, which the next Add or Begin changes; copy it to keep a snapshot.
const std::vector<std::string>& BattleEventLog::Lines() {
    return TheLog().lines;
}

std::string BattleEventLog::Text() {
    std::string text;
    for (const auto& line : TheLog().lines)
        text.append(line).append("\n");
    return text;
}

}  // namespace Orvex::Data
