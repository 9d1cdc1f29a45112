// The fixture of the hero skill tests: the skill fixture with effects that are real objects (placed
// where they were played, recorded with their duration and their end through the effect manager),
// hero skill rows and containers built as protos, a hero with an attack driver facing +z at the
// origin, monsters in the roster as its enemies, and an audio manager on request.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/actors/PersonAttack.h"
#include "battle/skills/PersonSkill.h"
#include "framework/AudioManager.h"
#include "framework/IAudioSettings.h"
#include "platform/engine/AudioClipCatalog.h"
#include "platform/engine/AudioPlayLog.h"
#include "platform/engine/Transform.h"
#include "platform/io/Files.h"
#include "platform/io/Paths.h"

namespace Orvex::Data::Test {

class FullVolume final : public Flint::IAudioSettings {
public:
    float MusicVolume() const override { return 1; }
    void SetMusicVolume(float) override {}
    float SoundVolume() const override { return 1; }
    void SetSoundVolume(float) override {}
};

class HeroSkillFixture : public SkillFixture {
protected:
    struct Shown {
        std::string name;
        float duration = 0;
        platform::GameObject* object = nullptr;
        bool ended = false;  // ended through the effect manager
    };

    void SetUp() override {
        SkillFixture::SetUp();
        const auto play = [this](const std::string& name, platform::Transform* at, float duration) {
            auto* object = platform::GameObject::Create(name);
            if (at != nullptr) {
                object->GetTransform()->SetPosition(at->Position());
                object->GetTransform()->SetRotation(at->Rotation());
            }
            shown.push_back({name, duration, object, false});
            return object;
        };
        BattleServices::InstallEffects(
            {[this](const std::string& name) { preloads.push_back(name); },
             [play](const std::string& name, platform::Transform* parent, float duration,
                    const platform::Vector3&, float) { return play(name, parent, duration); },
             [play](const std::string& name, platform::Transform* pos, float duration, float,
                    bool) { return play(name, pos, duration); },
             [this](platform::GameObject* object) {
                 for (auto& s : shown) {
                     if (s.object == object)
                         s.ended = true;
                 }
             }});
    }
    void TearDown() override {
        if (!_dataPath.empty()) {
            Flint::AudioManager::SetSettings(nullptr);
            platform::Paths::SetDataPath(_dataPath);
            platform::AudioClipCatalog::Reload();
        }
        SkillFixture::TearDown();
    }
    // An audio manager that knows these sound clips (under "music/effect/"), with an empty play log.
    void Audio(const std::vector<std::string>& clips) {
        const auto folder = std::filesystem::temp_directory_path() / "ulmarch-hero-skill-audio";
        platform::Files::CreateDirectories(folder / "clips");
        std::string list;
        for (const auto& clip : clips)
            list += (list.empty() ? "" : ",") + std::string(R"({"path": "music/effect/)") + clip +
                    R"(", "length": 1.0})";
        platform::Files::WriteAllText(folder / "clips" / "clips.json",
                                      R"({"clips": [)" + list + "]}");
        _dataPath = platform::Paths::DataPath();
        platform::Paths::SetDataPath(folder);
        platform::AudioClipCatalog::Reload();
        Flint::AudioManager::SetSettings(&_volumes);
        platform::GameObject::Create("Audio")->AddComponent<Flint::AudioManager>();
        Step();
        platform::AudioPlayLog::Clear();
    }

    // A row of class `skillId`: cool-down, V[0], S[0][0], one area (shape type and values, none
    // for type 0) and the row's Range.
    static Config::OneSkill HeroRow(std::uint32_t skillId, float coolDown,
                                    std::vector<float> values, float staticValue = 0,
                                    std::int32_t shape = 0, std::vector<float> area = {},
                                    float range = 0) {
        auto row = SkillRow(skillId, coolDown, std::move(values), staticValue);
        if (shape != 0) {
            auto* a = row.add_area();
            a->set_shapetype(shape);
            for (float v : area)
                a->add_shapevalue(v);
        }
        row.set_range(range);
        return row;
    }
    static Config::OneSkill Container(std::uint32_t active, std::vector<std::uint32_t> passives) {
        auto row = SkillRow(100000);
        auto* stage = row.add_skillcontainer();
        stage->set_activeskill(active);
        for (auto id : passives)
            stage->add_passiveskill(id);
        return row;
    }
    // The slot entry of container `key` holding these children at `level`.
    static std::shared_ptr<PersonSkillData> ContainerEntry(
        std::uint32_t key, const std::vector<std::uint32_t>& children, std::int32_t level = 1) {
        auto entry = SkillEntry(key, level);
        PersonSkillData::ChildSkills map;
        for (auto id : children)
            map[id] = static_cast<std::uint32_t>(level);
        entry->childSkills = map;
        return entry;
    }

    // The hero at the origin facing +z, attack and skill attack 100, with these slots and an attack
    // driver.
    Person* Hero(const std::vector<std::shared_ptr<PersonSkillData>>& entries,
                 const std::string& name = "Hero") {
        auto* hero =
            Actor(name, entries, {{105, 1000}, {100, 100}, {110, 100}, {102, 1}, {103, 1}});
        hero->GetGameObject()->AddComponent<PersonAttack>();
        return hero;
    }
    // A monster of `hp` HP at `at`, one of the roster's current monsters.
    Person* Monster(const platform::Vector3& at, float hp = 5000) {
        auto* monster =
            Fighter("M" + std::to_string(roster.CurrentMonsters.size()), {{105, hp}, {101, 2}});
        monster->GetTransform()->SetPosition(at);
        roster.CurrentMonsters.push_back({monster, RosterMonster::MonsterType::normal});
        return monster;
    }

    static void Send(Person& person, const char* message) {
        person.GetGameObject()->SendMessage(message);
    }
    // The four moments of an animation-driven use.
    static void Animate(Person& person) {
        for (const char* m : {"AnimMsgSkilingBegine", "AnimMsgPlaySound",
                              "AnimMsgEnableSkillDamage", "AnimMsgSkilExit"})
            Send(person, m);
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& s : shown)
            names.push_back(s.name);
        return names;
    }
    const Shown* Last(const std::string& name) const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (it->name == name)
                return &*it;
        }
        return nullptr;
    }
    static float Lost(const Person& p, float hp = 5000) { return hp - p.HP(); }

    std::vector<Shown> shown;

private:
    std::filesystem::path _dataPath;
    FullVolume _volumes;
};

}  // namespace Orvex::Data::Test
