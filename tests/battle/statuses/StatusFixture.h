// The fixture of the status tests: the battle fixture with admission installed, a stand-in effect
// manager that makes empty named objects and records what it is asked, every log line and status
// event captured, and helpers that write Status and Effect rows and make fighters with an attack
// driver.
#pragma once

#include <algorithm>
#include <any>
#include <sstream>
#include <string>
#include <vector>

#include "../actors/BattleFixture.h"
#include "battle/actors/BattleMessages.h"
#include "battle/actors/PersonAttack.h"
#include "battle/statuses/PersonEffect.h"
#include "battle/statuses/StatusAdmission.h"
#include "battle/statuses/StatusBase.h"
#include "battle/statuses/StatusEventLog.h"
#include "data/hero/StatusTable.h"
#include "data/idle/EffectTable.h"
#include "platform/engine/Transform.h"

namespace Orvex::Data::Test {

// One Status row (the key is its table key).
struct StatusRowSpec {
    std::uint32_t key = 0;
    std::uint32_t ID = 0;
    std::int32_t Type = 0;
    std::int32_t RejectType = 3;
    std::int32_t Priority = 0;
    std::uint32_t PreStatus = 0;
    std::uint32_t Effect = 0;
    std::string Icon = "icon";
};

// One Effect row.
struct EffectRowSpec {
    std::uint32_t ID = 0;
    std::int32_t Type = 0;
    std::int32_t RejectType = 1;
    std::int32_t Priority = 0;
    std::string Effect;
};

// What the stand-in effect manager was asked to play.
struct PlayedEffect {
    std::string name;
    platform::Transform* parent = nullptr;
    platform::Vector3 offset;  // the world position of one played at a place
    platform::GameObject* effect = nullptr;
};

// A stand-in effect manager, as the battle's effect pool answers: every play makes an empty object
// named after the resource under its parent, every end destroys it; each call is recorded where a
// list is given.
inline void InstallEffectObjects(std::vector<PlayedEffect>* played = nullptr,
                                 std::vector<platform::GameObject*>* ended = nullptr,
                                 std::vector<platform::GameObject*>* endedAtOnce = nullptr) {
    BattleServices::Effects effects;
    effects.AddToPreload = [](const std::string&) {};
    effects.PlayEffectAtParent = [played](const std::string& name, platform::Transform* parent,
                                          float, const platform::Vector3& offset, float) {
        auto* effect = platform::GameObject::Create(name);
        if (parent != nullptr)
            effect->GetTransform()->SetParent(parent, false);
        if (played != nullptr)
            played->push_back({name, parent, offset, effect});
        return effect;
    };
    // Effects played at a place: made at the root, at that place.
    effects.PlayEffectAtPos = [played](const std::string& name, platform::Transform* pos, float,
                                       float, bool) {
        auto* effect = platform::GameObject::Create(name);
        if (pos != nullptr)
            effect->GetTransform()->SetPosition(pos->Position());
        if (played != nullptr)
            played->push_back({name, pos, {}, effect});
        return effect;
    };
    effects.PlayEffectAtWorld = [played](const std::string& name, const platform::Vector3& position,
                                         const platform::Quaternion&, float, float) {
        auto* effect = platform::GameObject::Create(name);
        effect->GetTransform()->SetPosition(position);
        if (played != nullptr)
            played->push_back({name, nullptr, position, effect});
        return effect;
    };
    effects.DestroyEffect = [ended](platform::GameObject* effect) {
        if (ended != nullptr)
            ended->push_back(effect);
        if (effect != nullptr)
            platform::GameObject::Destroy(effect);
    };
    effects.DestroyEffectImmediate = [endedAtOnce](platform::GameObject* effect) {
        if (endedAtOnce != nullptr)
            endedAtOnce->push_back(effect);
        if (effect != nullptr)
            platform::GameObject::DestroyImmediate(effect);
    };
    BattleServices::InstallEffects(std::move(effects));
}

class StatusFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        StatusAdmission::Install();
        InstallEffectObjects(&played, &ended, &endedAtOnce);
        wasLogNormal = Flint::FlintLog::LogNormal.exchange(true);
        Flint::FlintLog::SetSink(
            [this](platform::LogType level, std::string_view line, const platform::EngineObject*) {
                (level == platform::LogType::Error ? errors : lines).emplace_back(line);
            });
        StatusEventLog::SetSink([this](const StatusEvent& e) { events.push_back(e.ToString()); });
    }
    void TearDown() override {
        StatusEventLog::SetSink({});
        Flint::FlintLog::LogNormal = wasLogNormal;
        BattleFixture::TearDown();
    }

    void StatusRows(const std::vector<StatusRowSpec>& rows) {
        std::ostringstream json;
        json << "{\"Contents\":{";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            json << (i ? "," : "") << '"' << r.key << "\":{\"ID\":" << r.ID << ",\"Name\":\"s"
                 << r.key << "\",\"Type\":" << r.Type << ",\"RejectType\":" << r.RejectType
                 << ",\"Priority\":" << r.Priority << ",\"PreStatus\":" << r.PreStatus
                 << ",\"Effect\":" << r.Effect << ",\"Icon\":\"" << r.Icon << "\"}";
        }
        json << "}}";
        tables.Load<Config::StatusTable>(json.str());
    }
    // Each class under its own key, of its own Type, PriorityNo: a same-ID newcomer replaces and
    // different ones join.
    void OwnTypeRows(const std::vector<std::uint32_t>& ids) {
        std::vector<StatusRowSpec> rows;
        std::int32_t type = 1;
        for (std::uint32_t id : ids)
            rows.push_back({id, id, type++, 3});
        StatusRows(rows);
    }
    void EffectRows(const std::vector<EffectRowSpec>& rows) {
        std::ostringstream json;
        json << "{\"Contents\":{";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            json << (i ? "," : "") << '"' << r.ID << "\":{\"ID\":" << r.ID << ",\"Type\":" << r.Type
                 << ",\"RejectType\":" << r.RejectType << ",\"Priority\":" << r.Priority
                 << ",\"Effect\":\"" << r.Effect << "\"}";
        }
        json << "}}";
        tables.Load<Config::EffectTable>(json.str());
    }

    // A fighter (monster form; 1000 HP and attack 100 unless `buffs` say otherwise) with an attack
    // driver on the monsters' side.
    Person* Actor(const std::string& name, std::vector<BuffData> buffs = {}) {
        for (const BuffData d : {BuffData{105, 1000}, {100, 100}, {102, 1}, {103, 1}}) {
            if (std::none_of(buffs.begin(), buffs.end(),
                             [&](const BuffData& b) { return b.ID == d.ID; }))
                buffs.push_back(d);
        }
        auto* person = Fighter(name, buffs);
        person->GetGameObject()->AddComponent<PersonAttack>();
        return person;
    }

    static float Buff(Person* p, std::uint32_t id) { return p->PersonAttr()->BuffValue(id); }

    // The statuses on `p` by row ID, in list order.
    static std::vector<std::uint32_t> Ids(const Person* p) {
        std::vector<std::uint32_t> ids;
        for (const auto& s : p->AllStatus())
            ids.push_back(s->id);
        return ids;
    }
    template <class T>
    static T* First(const Person* p) {
        for (const auto& s : p->AllStatus()) {
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        }
        return nullptr;
    }
    // Whether a captured line ends with `text`.
    bool Logged(const std::string& text) const {
        for (const auto& line : lines) {
            if (EndsWith(line, text))
                return true;
        }
        return false;
    }

    std::vector<PlayedEffect> played;
    std::vector<platform::GameObject*> ended, endedAtOnce;
    std::vector<std::string> lines;
    std::vector<std::string> events;
    bool wasLogNormal = false;
};

}  // namespace Orvex::Data::Test
