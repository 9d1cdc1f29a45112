// The player model's construction, the signed-in player's instance and the logout reset.
#include <cstddef>
#include <stdexcept>

#include "data/gear/ElementType.h"
#include "framework/ClientTime.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "state/model/UserDataIncludes.h"
#include "state/updates/redpoints/RedPointFlags.h"

namespace Orvex::Data {
namespace {

constexpr std::int64_t SmartOnHookFlag = 0x40000;

std::shared_ptr<UserData>& Slot() {
    static std::shared_ptr<UserData> instance;
    return instance;
}

std::int32_t& ServerIdSlot() {
    static std::int32_t serverId = 0;
    return serverId;
}

}  // namespace

ORVEX_RECORD_MEMBERS_DEFINE(UserData, ORVEX_USER_DATA_MEMBERS)

UserData::UserData() {
    // Values and the construction-only members first, then everything InitializeReactives re-creates.
    InitMembersOnce();
    InitializeReactives();
}

UserData::~UserData() = default;

void UserData::InitializeReactives() {
    CreateMembers();
    // The map is rebuilt after CreateMembers because its seven entries, keyed 1 to 7, have to
    // refer to the newly made charge flags and not to earlier ones.
    ChargeInfo_.clear();
    for (int n = 1; n <= 7; ++n)
        ChargeInfo_[static_cast<u32>(n)] = IsDiamondCharged(n);
}

const Reactive<bool>& UserData::IsDiamondCharged(int n) const {
    const Reactive<bool>* flags[] = {&IsDiamond1Charged_, &IsDiamond2Charged_, &IsDiamond3Charged_,
                                     &IsDiamond4Charged_, &IsDiamond5Charged_, &IsDiamond6Charged_,
                                     &IsDiamond7Charged_};
    // Checked before the table is indexed with n - 1: package 7 reads flags[6], while 0 or 8
    // throws instead of reading outside the array.
    if (n < 1 || n > 7)
        throw std::out_of_range("IsDiamondCharged: package 1 to 7");
    return *flags[n - 1];
}

std::shared_ptr<UserData> UserData::SharedInstance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<UserData>();
        static bool hooked = false;
        if (!hooked) {
            // The flag outlives the instance, so a model built after a reset does not register the
            // hook a second time.
            hooked = true;
            // A test world starts with a fresh player; within one run the instance is never replaced.
            platform::Engine::Instance().AddResetHook([] { Slot().reset(); });
        }
    }
    return slot;
}

UserData& UserData::Instance() {
    return *SharedInstance();
}

std::int32_t UserData::ServerId() {
    return ServerIdSlot();
}
void UserData::SetServerId(std::int32_t value) {
    ServerIdSlot() = value;
}

const UserData::GroupPtr* UserData::SkillDisposables(int number) const {
    switch (number) {
        case 1:
            return &_skillDisposables1_;
        case 2:
            return &_skillDisposables2_;
        case 3:
            return &_skillDisposables3_;
        default:
            return nullptr;
    }
}

const std::array<Reactive<std::uint32_t>, 8>& UserData::EquipEvolves() {
    // The first call copies the eight properties; Clear drops the copy, so the next call picks up
    // the re-created ones.
    if (!_equipEvolves)
        _equipEvolves = EquipEvolveLevel_;
    return *_equipEvolves;
}

const std::array<Reactive<std::uint32_t>, 8>& UserData::BlessSuits() {
    if (!_blessSuits)
        _blessSuits = BlessSuit_;
    return *_blessSuits;
}

bool UserData::CanSmartOnHook() const {
    if ((SystemUnlock_->Value() & SmartOnHookFlag) != 0)
        return true;
    return HaveMonthCard();
}

void UserData::ClearObservers() {
    for (const GroupPtr* group :
         {&CharacterDisposables_, &SupporterDisposables_, &_skillDisposables1_,
          &_skillDisposables2_, &_skillDisposables3_, &_supportDisposables_, &EquipDisposables_,
          &_blessSuitComposite_}) {
        (*group)->Clear();
    }
}

void UserData::ClearGuideCache() {
    for (GuideCache* cache :
         {&_cachedGuides_, &_cachedUnFinishedGuides_, &_cachedFinishedGuides_}) {
        // A cache that was not built is null; a built one is emptied in place, so other holders of
        // the map see it empty too.
        if (*cache)
            (*cache)->clear();
    }
}

void UserData::Clear() {
    // Comes first, so that handlers in these groups no longer run when the values below change.
    ClearObservers();
    _equipEvolves.reset();
    _blessSuits.reset();
    EquipsInBag_.clear();
    EquipQueue_.clear();
    ChestQueue_.clear();
    ChargeInfo_.clear();
    GroupRoom_.reset();
    BlessChestCount_->SetValue(0);
    // Set on the existing property before the members are re-created, so whoever still watches it
    // learns that the encounter is over.
    InEncounter_->SetValue(false);
    EncounterOpponent_.reset();
    _tempArtifact_ = MakeReactive<ArtifactRef>();
    ClearGuideCache();
    CachedSupporterArtifacts_.clear();
    CachedSupporterArtifactHandBooks_.clear();
    // The component is weakly held and may be gone already, in which case there is nothing to
    // destroy.
    if (platform::Component* attribute = PersonAttr_.Get())
        platform::Component::Destroy(attribute);
    // Runs after the groups and cached arrays are dropped, since both were tied to the properties
    // replaced here.
    InitializeReactives();
    ClearSubjects();
}

void UserData::ClearSubjects() {
    RedPointSubjects_.clear();
    // These groups are discarded with the map, so they are disposed as well; ClearObservers only
    // clears its groups because they are used again.
    for (auto& [condition, group] : _redPointObservers_) {
        group->Clear();
        group->Dispose();
    }
    _redPointObservers_.clear();
    for (auto& [id, flag] : MonsterFestivalNewMonsterObservable_)
        flag->Dispose();
    MonsterFestivalNewMonsterObservable_.clear();
    redpoints::ForgetArtifactUnlockWatchers(*this);
}

}  // namespace Orvex::Data
