// The hero skill fixture with a working stop status: a request for status 1000 puts a real Status1
// on the actor (as the status table's stop row would), so releasing the enemies shows on them. The
// hero carries a renderer, so hiding and showing it shows too.
#pragma once

#include <memory>

#include "Configs/Status.pb.h"
#include "HeroSkillFixture.h"
#include "battle/skills/common/Skill100000.h"
#include "battle/statuses/Status1.h"
#include "battle/statuses/StatusBase.h"
#include "platform/engine/MeshRenderers.h"

namespace Orvex::Data::Test {

class HeroVanishFixture : public HeroSkillFixture {
protected:
    void SetUp() override {
        HeroSkillFixture::SetUp();
        BattleServices::InstallTryAddEffect(
            [this](Person& person, std::uint32_t id, const std::vector<std::any>& param) {
                statusRequests.push_back({&person, id, param});
                if (id == StatusBase::STOP_STATUS_ID && person.GetStatus<Status1>() == nullptr) {
                    auto row = std::make_shared<Config::OneStatus>();
                    row->set_id(id);
                    auto stop = std::make_shared<Status1>();
                    stop->Init(row, &person, {});
                    person.AddStatus(stop);
                }
                return id != 0;
            });
    }
    // The hero of HeroSkillFixture with a renderer on its object.
    Person* ViewedHero(const std::vector<std::shared_ptr<PersonSkillData>>& entries,
                       const std::string& name = "Hero") {
        auto* hero = Hero(entries, name);
        hero->GetGameObject()->AddComponent<platform::MeshRenderer>();
        return hero;
    }
    static bool Visible(Person& p) {
        return p.GetGameObject()->GetComponent<platform::MeshRenderer>()->enabled();
    }
    static bool Frozen(Person& p) { return p.GetStatus<Status1>() != nullptr; }
    // The hero skill of slot 0, through its container when it has one.
    template <class T>
    static T* Active(Person& hero) {
        Skill* slot = hero.personSkill()->SkillAt(0);
        if (auto* container = dynamic_cast<Skill100000*>(slot))
            slot = container->ActiveAt(0);
        return dynamic_cast<T*>(slot);
    }
    int StatusesOn(const Person* p, std::uint32_t id) const {
        int n = 0;
        for (const auto& r : statusRequests)
            n += r.person == p && r.id == id ? 1 : 0;
        return n;
    }
};

}  // namespace Orvex::Data::Test
