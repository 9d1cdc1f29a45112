// The god-word tests: the hero artifact fixture's local server with the sample gear (god word 5 of
// suit 1 at level 2 on supporter 1001; supporter 1002 without one), the god-word tables and the
// feature installed as the executable installs it.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "../artifacts/ArtifactFixture.h"
#include "Messages/GodWordMsg.pb.h"
#include "data/gear/GodWordsLimitTable.h"
#include "features/gear/godwords/GodWordFeature.h"
#include "platform/engine/Task.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventListener.h"
#include "state/model/UserDataServices.h"
#include "state/records/GodWordData.h"
#include "state/records/SupporterData.h"
#include "ui/widgets/SupporterCardSeams.h"

namespace Orvex::GodWords::Test {

using Artifacts::Test::ArtifactFixture;
using Data::CharacterDataProto;
using Data::GodWordData;
using Data::UserData;
using Message::GodWordMsg;

// Records the activity point refreshes that replies ask for.
class RecordedServices final : public Data::UserDataServices {
public:
    void RefreshActivityPointState(std::int32_t pointType) override { points.push_back(pointType); }
    std::vector<std::int32_t> points;
};

class GodWordFixture : public ArtifactFixture {
protected:
    static constexpr std::uint32_t kSample = 5;  // suit 1, level 2, on supporter 1001
    static constexpr std::uint32_t kFirstEntry = 310001;

    void SetUp() override {
        ArtifactFixture::SetUp();
        tables.LoadSample<Config::GodWordsLimitTable>();
        Supporters::SupporterCardSeams::Reset();
        GodWordFeature::Install();
        Data::UserDataServices::Install(services);
    }
    void TearDown() override {
        Data::UserDataServices::Install(nullptr);
        Supporters::SupporterCardSeams::Reset();
        ArtifactFixture::TearDown();
    }

    static std::shared_ptr<GodWordData> Word(std::uint32_t id) {
        return UserData::Instance().GetGodWord(id);
    }
    static const Data::GodWordProto* StoredWord(const CharacterDataProto& record,
                                                std::uint32_t id) {
        for (const auto& w : record.godwords()) {
            if (w.id() == id)
                return &w;
        }
        return nullptr;
    }
    // Holds `count` of each entry item of suit 1 (the same six at every level).
    static void HoldEntries(CharacterDataProto& record, std::int64_t count) {
        for (std::uint32_t i = 0; i < 6; ++i)
            Hold(record, kFirstEntry + i, count);
    }
    // Presses a button as a touch does.
    static void Press(platform::ui::UiButton* button) {
        ASSERT_NE(button, nullptr);
        button->OnClick();
    }
    // Touches an object that handles its own clicks.
    static void Tap(platform::GameObject* go) {
        ASSERT_NE(go, nullptr);
        platform::ui::UiEventListener::Get(go)->onClick.Invoke(go);
    }
    // The object of a part of `owner`'s template.
    template <class T>
    static platform::GameObject* Go(const Flint::FlintBehaviour* owner,
                                    const platform::ui::ChildRef<T>& ref) {
        T* part = ref.Get(owner->GetGameObject());
        if constexpr (std::is_same_v<T, platform::GameObject>)
            return part;
        else
            return part ? part->GetGameObject() : nullptr;
    }
    template <class T>
    static std::optional<T> Await(platform::Task<T> task) {
        if (!Arrived([&] { return task.IsCompleted(); }))
            return std::nullopt;
        return task.Result();
    }

    std::shared_ptr<RecordedServices> services = std::make_shared<RecordedServices>();
};

}  // namespace Orvex::GodWords::Test
