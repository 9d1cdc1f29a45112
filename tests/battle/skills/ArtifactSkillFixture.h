// The fixture of the artifact skill tests: the monster skill fixture (effects as real objects, also
// at world positions; rows as protos) with the hero as the controlled player carrying an artifact container in slot 3 (slots
// 0 to 2 as given, empty by default), allies as friend players, a status stand-in that records
// every request and admits it (all but the refused ids), and real statuses on request.
#pragma once

#include <algorithm>
#include <any>
#include <set>
#include <string>
#include <vector>

#include "MonsterSkillFixture.h"
#include "Configs/Status.pb.h"
#include "battle/actors/BattleMessages.h"
#include "battle/skills/SkillCD.h"
#include "battle/statuses/StatusAdmission.h"
#include "data/hero/StatusTable.h"

namespace Orvex::Data::Test {

class ArtifactSkillFixture : public MonsterSkillFixture {
protected:
    static constexpr std::uint32_t CONTAINER = 90000;

    void SetUp() override {
        MonsterSkillFixture::SetUp();
        BattleServices::InstallTryAddEffect(
            [this](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                statusRequests.push_back({&person, id, param});
                if (id == 0 || refused.contains(id))
                    return false;
                return !realStatuses || StatusAdmission::TryAddEffect(person, id, param);
            });
    }
    // The local server's status rows, admitted for real.
    void RealStatuses() {
        tables.LoadSample<Config::StatusTable>();
        realStatuses = true;
    }

    // The rows (entry id = class id) and the container CONTAINER naming `active` and `passives`.
    void Group(std::vector<std::pair<std::uint32_t, Config::OneSkill>> rows, std::uint32_t active,
               const std::vector<std::uint32_t>& passives) {
        rows.emplace_back(CONTAINER, Container(active, passives));
        Rows(rows);
    }
    // The controlled hero at the origin facing +z with container `key` in slot 3 holding
    // `children`, after one frame (the skills find the attack driver).
    Person* Carrier(const std::vector<std::uint32_t>& children, std::uint32_t key = CONTAINER) {
        return Carrier(ContainerEntry(key, children), "Hero");
    }
    Person* Carrier(std::shared_ptr<PersonSkillData> slot3, const std::string& name) {
        auto* hero = Hero({nullptr, nullptr, nullptr, std::move(slot3)}, name);
        _players.emplace_front().person = hero;
        roster.ControllPlayer = &_players.front();
        Step();
        return hero;
    }
    // An ally of the hero at `at` with `hp` of 5000 HP.
    Person* Ally(const platform::Vector3& at, float hp = 5000) {
        auto* ally = Fighter("A" + std::to_string(_players.size()), {{105, 5000}, {101, 2}});
        ally->GetTransform()->SetPosition(at);
        ally->SetHP(hp);
        ally->GetGameObject()->AddComponent<PersonAttack>();  // on the hero's side
        _players.emplace_back().person = ally;
        roster.FriendPlayers.push_back(&_players.back());
        return ally;
    }
    static SkillCD& Cd(Person& hero) { return *hero.personSkill()->CurrentCd(3); }
    std::size_t Count(const std::string& effect) const {
        return static_cast<std::size_t>(std::count_if(
            shown.begin(), shown.end(), [&](const Shown& s) { return s.name == effect; }));
    }
    std::vector<const StatusRequest*> Requests(std::uint32_t id) const {
        std::vector<const StatusRequest*> found;
        for (const auto& r : statusRequests) {
            if (r.id == id)
                found.push_back(&r);
        }
        return found;
    }
    static void Refuse(Person& hero) {
        platform::rx::MessageBroker::Default().Publish(MessageParamUseSkillFailed{&hero, 3});
    }
    // Steps whole frames of `frame` seconds until `seconds` of game time have passed.
    static void StepFor(float seconds, float frame = 1.0f / 30) {
        const float end = platform::Time::time() + seconds;
        while (platform::Time::time() + frame * 0.5f < end)
            Step(frame);
    }

    std::set<std::uint32_t> refused;
    bool realStatuses = false;
};

}  // namespace Orvex::Data::Test
