// Ghost hero: each use calls up a ghost copy of the supporter's hero that fights beside it for
// `_duration` seconds, its hits counted for the supporter; several may live at once. The actor's
// passive 6310 hears the number of living ghosts after each one comes or goes. Skill6141 is the
// assist slot's twin: one ghost of the assisted hero, credited to that hero; a new use ends the
// ghost still living first, so no older timer ends a newer ghost.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "battle/skills/SkillBaseSupport.h"
#include "battle/skills/support/GhostHero.h"
#include "platform/engine/Coroutine.h"

namespace Orvex::Data {

struct MessageParamSkillInterface;

class Skill6140 final : public SkillBaseSupportAttack {
public:
    std::string effectPrefab() const override { return {}; }
    static constexpr std::uint32_t COUNT_LINK_ID = 6310;

    ~Skill6140() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    void Reset() override;
    void UseSupportSkill(Person* target) override;

    std::size_t GhostCount() const { return _allGhostPlayers.size(); }
    std::vector<Player*> Ghosts() const;

    float _duration = 0;
    std::function<void(const std::any&)> _onUseSkill;

private:
    struct Ghost {
        std::unique_ptr<GhostHero> hero;
        platform::Coroutine timer;
    };

    Ghost* Find(GhostHero* ghost);
    void OnChangeSkill(const MessageParamSkillInterface& message);
    platform::Routine dealyDestroy(GhostHero* ghost);
    void DestroyGhostPlayer(GhostHero* ghost);
    void DestroyAll();
    void TellCount();

    std::vector<Ghost> _allGhostPlayers;  // in the order they were made
};

class Skill6141 final : public SkillBaseAssister {
public:
    ~Skill6141() override;
    void Init(Person* owner, std::shared_ptr<const Config::OneSkill> cfgData,
              std::shared_ptr<PersonSkillData> skillData) override;
    void SkillDestroy() override;
    void Reset() override;
    void UseSupportSkill(Person* target) override;

    Player* GhostPlayer() const { return _ghostPlayer ? _ghostPlayer->ghost() : nullptr; }

    float _duration = 0;

private:
    platform::Routine dealyDestroy();
    void DestroyGhostPlayer();

    std::unique_ptr<GhostHero> _ghostPlayer;
    platform::Coroutine _cor;
    platform::WeakRef<Player> _assisterPlayer;
};

}  // namespace Orvex::Data
