// The supporter skill fixture for skills that time their hits and keep looks: every hit with the
// time it fell (seconds since the test began), and parented looks without a time limit made as
// objects on their parent, each with a line of two points, so that they can be ended and their
// lines read.
#pragma once

#include <string>
#include <vector>

#include "battle/actors/PersonAttackArgs.h"
#include "battle/skills/SupportSkillFixture.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Time.h"
#include "platform/rx/MessageBroker.h"

namespace Orvex::Data::Test {

class SupportCastFixture : public SupportSkillFixture {
protected:
    struct Hit {
        float at;
        Person* target;
        float damage;
    };

    void SetUp() override {
        SupportSkillFixture::SetUp();
        auto effects = BattleServices::InstalledEffects();
        effects.PlayEffectAtParent = [this](const std::string& name, platform::Transform* parent,
                                            float duration, const platform::Vector3& offset,
                                            float) -> platform::GameObject* {
            played.push_back({name, parent->Position() + offset});
            if (duration > 0)
                return nullptr;
            auto* look = platform::GameObject::Create(name);
            look->GetTransform()->SetParent(parent, false);
            look->GetTransform()->SetLocalPosition(offset);
            look->AddComponent<platform::LineRenderer>()->SetPositionCount(2);
            return look;
        };
        BattleServices::InstallEffects(effects);
        begin = platform::Time::time();
        platform::rx::MessageBroker::Default()
            .Receive<PersonAttackArgs>()
            .Subscribe([this](const PersonAttackArgs& a) {
                hits.push_back({platform::Time::time() - begin, a.target(), a.Damage()});
            })
            .AddTo(subscriptions);
    }

    // The times of the hits on `target`.
    std::vector<float> HitTimes(const Person* target) const {
        std::vector<float> at;
        for (const auto& h : hits)
            if (h.target == target)
                at.push_back(h.at);
        return at;
    }
    float Now() const { return platform::Time::time() - begin; }
    int DestroyedCount(const std::string& name) const {
        int n = 0;
        for (const auto& d : destroyed)
            n += d == name ? 1 : 0;
        return n;
    }

    float begin = 0;
    std::vector<Hit> hits;
};

}  // namespace Orvex::Data::Test
