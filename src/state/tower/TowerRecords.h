// The element records of the tower character: a bought passive skill and a reward box on offer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "state/model/ModelMembers.h"

namespace Orvex::Data {

// Declarations are enough here because the box holds these types only through shared_ptr; code
// that looks inside them must include their full definitions.
class ArtifactData;
class SkillData;
class SupporterData;

class TowerPassiveSkillData final {
public:
// The single list of the record's fields, used for the declarations below and for the definitions
// in the source file, so a field is added or changed here alone.
#define ORVEX_TOWER_PASSIVE_SKILL_DATA_MEMBERS(X) \
    X(V, std::uint32_t, Id, 0)                    \
    X(R, std::uint32_t, Level, 0)

    TowerPassiveSkillData();
    ORVEX_RECORD_MEMBERS(ORVEX_TOWER_PASSIVE_SKILL_DATA_MEMBERS)
};

class TowerBoxData final {
public:
    using ArtifactList = std::vector<std::shared_ptr<ArtifactData>>;
    using SkillList = std::vector<std::shared_ptr<SkillData>>;
    using SupporterList = std::vector<std::shared_ptr<SupporterData>>;
// The last column is the starting value, left blank for the four vectors.
#define ORVEX_TOWER_BOX_DATA_MEMBERS(X)       \
    X(V, std::uint32_t, Id, 0)                \
    X(V, std::int32_t, RewardType, 0)         \
    X(L, ArtifactList, Artifacts, )           \
    X(L, SkillList, Skills, )                 \
    X(L, SupporterList, Supporters, )         \
    X(L, std::vector<std::uint32_t>, Runes, ) \
    X(V, bool, Undefined, false)

    TowerBoxData();
    ORVEX_RECORD_MEMBERS(ORVEX_TOWER_BOX_DATA_MEMBERS)
};

}  // namespace Orvex::Data
