// The tower state store (TowerUserData) as the tower replies read and write it: the least surface
// the reply rules need. Slots are 0 to 2; times are UTC instants, which the store keeps as local
// times corrected by the server clock.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/DateTime.h"

namespace Orvex::Data {

class ArtifactProto;
class SkillProto;
class SupporterProto;
class TowerBoxProto;
class TowerPassiveProto;

class ITowerStateSink {
public:
    virtual ~ITowerStateSink() = default;

    virtual std::uint32_t BestFloor() const = 0;
    virtual double MagicCore() const = 0;

    virtual void SetExp(double exp) = 0;
    virtual void SetCurrentLevel(std::uint32_t level) = 0;
    virtual void SetFloor(std::uint32_t floor) = 0;
    virtual void SetBestFloor(std::uint32_t floor) = 0;
    virtual void SetMagicCore(double magicCore) = 0;
    virtual void SetMagicCoreConsume(double magicCoreConsume) = 0;
    virtual void SetLastReport(platform::DateTime time) = 0;  // on ClientTime::Now's clock
    virtual void SetCurrentWeek(std::int32_t week) = 0;

    // Boxes: into the boxes on offer now, or parked until the tower mode shows them (CachedBoxes).
    virtual void AddTowerBox(const TowerBoxProto& box) = 0;
    virtual void CacheTowerBox(const TowerBoxProto& box) = 0;
    // Drops the box of that id; its offered supporters stop their live updates.
    virtual void RemoveTowerBox(std::uint32_t id) = 0;
    // Drops every box, the parked ones included.
    virtual void RemoveAllTowerBoxes() = 0;
    // Copies box over the held box of the same Id (lists replaced, not extended); false when none.
    virtual bool DefineTowerBox(const TowerBoxProto& box) = 0;

    // The id of the skill or supporter in a slot, nothing for an empty slot.
    virtual std::optional<std::uint32_t> SkillIdInSlot(int slot) const = 0;
    virtual std::optional<std::uint32_t> SupporterIdInSlot(int slot) const = 0;
    // Updates the slot's own record in place (a skill's level and rune; a supporter's values).
    virtual void UpdateSkill(int slot, const SkillProto& skill) = 0;
    virtual void UpdateSupporter(int slot, const SupporterProto& supporter) = 0;
    // Puts a new record in the slot (a new supporter starts its live updates); null empties it.
    virtual void ReplaceSkill(int slot, const SkillProto* skill) = 0;
    virtual void ReplaceSupporter(int slot, const SupporterProto* supporter) = 0;
    virtual void SetArtifact(const ArtifactProto& artifact) = 0;

    virtual bool HasPassive(std::uint32_t id) const = 0;
    virtual void AddPassive(const TowerPassiveProto& passive) = 0;
    virtual void SetPassiveLevel(std::uint32_t id, std::uint32_t level) = 0;

    // Recomputes the tower buffs and with them the tower combat power.
    virtual void UpdateBuffData() = 0;
};

}  // namespace Orvex::Data
