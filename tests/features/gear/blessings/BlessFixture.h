// The blessing suit tests: the hero artifact fixture's local server and tables, the blessing shop,
// the feature installed as the executable installs it, and a character of its own at rank 2, stage
// 1 (blessing 1) with socket 1 punched and the melting currency to pay with. Floating bars and
// reward lists are recorded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../artifacts/ArtifactFixture.h"
#include "Messages/BlessMsg.pb.h"
#include "data/gear/BlessShopTable.h"
#include "features/gear/blessings/BlessFeature.h"
#include "features/gear/blessings/BlessSuitMenuLogic.h"
#include "features/gear/blessings/BlessSuitShop.h"
#include "platform/engine/Task.h"
#include "platform/ui/UiButton.h"
#include "ui/popups/PopupSeams.h"

namespace Orvex::Blessings::Test {

using Artifacts::Test::ArtifactFixture;
using Data::CharacterDataProto;
using Data::UserData;
using Message::BlessMsg;

// Provides the base for blessing tests. SetUp installs a recording BlessTargets as the state's
// targets, so bars and rewards can be read back as lists; SignInBlessed then signs in a character
// whose record the test can still adjust. After that, tests open a screen, find its parts with Of,
// act with Press and check with Shown or against the stored record. SetUp must run before a
// sign-in, since it loads the tables and installs the feature.
class BlessTargets final : public Data::StateTargets {
public:
    void PopFloatingBar(const std::string& text) override { bars.push_back(text); }
    bool CanPopBattlePointChange() override { return false; }
    void PopReward(const std::vector<std::pair<std::uint32_t, std::int64_t>>& items,
                   std::int32_t titleId) override {
        // Appended together, so entry i of `rewards` and entry i of `titles` belong to the same
        // call.
        rewards.push_back(items);
        titles.push_back(titleId);
    }
    std::vector<std::string> bars;
    std::vector<std::vector<std::pair<std::uint32_t, std::int64_t>>> rewards;
    std::vector<std::int32_t> titles;
};

class BlessFixture : public ArtifactFixture {
protected:
    // Pieces of a rank follow each other by socket, so kRare + n is the piece for socket n + 1:
    // kRare + 2 is 700013, for socket 3.
    static constexpr std::uint32_t kRare = 700011;  // rank 3 of socket 1; 700012 ... socket 2 ...
    static constexpr std::uint32_t kEpic = 700111;  // rank 4 of socket 1; 700112 ... socket 2 ...
    static constexpr std::uint32_t kMelting = 100004;

    void SetUp() override {
        ArtifactFixture::SetUp();
        tables.LoadSample<Config::BlessShopTable>();
        UI::PopupSeams::Reset();
        BlessFeature::Install();
        Data::StateTargets::Install(bless);
        // A static flag that outlives a test, hence the reset here and again in TearDown.
        BlessSuitShop::Japanese = false;
    }
    void TearDown() override {
        BlessSuitShop::Japanese = false;
        UI::PopupSeams::Reset();
        ArtifactFixture::TearDown();
    }

    // Blessing 1 with socket 1 punched and 5000 of the melting currency, then `seed`.
    void SignInBlessed(const std::function<void(CharacterDataProto&)>& seed = {}) {
        SignIn([&](CharacterDataProto& r) {
            r.set_level(2);
            r.set_internallevel(1);
            // A bit mask with bit 0 for socket 1: 1 means socket 1 alone, and punching socket 2
            // makes it 0b11.
            r.set_blesssocket(1);
            Hold(r, kMelting, 5000);
            // `seed` runs last so it can override these values; the check is needed because
            // calling an empty std::function throws.
            if (seed)
                seed(r);
        });
    }
    // `socket` runs from 0 to 7 while the field names count from 1: Wear(r, 0, kRare) sets
    // blesssuit1.
    static void Wear(CharacterDataProto& r, int socket, std::uint32_t piece) {
        const std::array setters{
            &CharacterDataProto::set_blesssuit1, &CharacterDataProto::set_blesssuit2,
            &CharacterDataProto::set_blesssuit3, &CharacterDataProto::set_blesssuit4,
            &CharacterDataProto::set_blesssuit5, &CharacterDataProto::set_blesssuit6,
            &CharacterDataProto::set_blesssuit7, &CharacterDataProto::set_blesssuit8};
        (r.*setters[static_cast<std::size_t>(socket)])(piece);
    }
    static std::array<std::uint32_t, 8> StoredSuits(const CharacterDataProto& r) {
        return {r.blesssuit1(), r.blesssuit2(), r.blesssuit3(), r.blesssuit4(),
                r.blesssuit5(), r.blesssuit6(), r.blesssuit7(), r.blesssuit8()};
    }
    // Changes the client's value only; the stored character keeps its own.
    static void SetWorn(int socket, std::uint32_t piece) {
        UserData::Instance().BlessSuits()[static_cast<std::size_t>(socket)]->SetValue(piece);
    }

    BlessSuitMenuLogic* OpenMenu() {
        auto* menu = Open<BlessSuitMenuLogic>(Main, BlessSuitMenuLogic::MenuName);
        Step();
        return menu;
    }
    template <class T>
    static T* Of(const Flint::FlintBehaviour* owner, const platform::ui::ChildRef<T>& ref) {
        return ref.Get(owner->GetGameObject());
    }
    // Looks at the object's own flag, not its parents', so a part of a hidden panel can still
    // count as shown. Null counts as hidden.
    static bool Shown(const platform::GameObject* go) { return go && go->ActiveSelf(); }
    template <class C>
    static bool Shown(const C* part) {
        return part && part->GetGameObject()->ActiveSelf();
    }
    static void Press(platform::ui::UiButton* button) {
        ASSERT_NE(button, nullptr);
        button->OnClick();
    }
    template <class T>
    static std::optional<T> Await(platform::Task<T> task) {
        // Result is read only from a completed task; if the wait ends without one, the caller gets
        // an empty optional.
        if (!Arrived([&] { return task.IsCompleted(); }))
            return std::nullopt;
        return task.Result();
    }

    // googletest builds a new fixture object for each test, so the recorded lists start empty.
    std::shared_ptr<BlessTargets> bless = std::make_shared<BlessTargets>();
};

}  // namespace Orvex::Blessings::Test
