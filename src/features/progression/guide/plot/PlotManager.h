// PlotManager: follows the plot book's progress after login. It follows the current main-line
// chapter of `PlotData.MainActive` and raises `CurrentMainFinish` (and the book's red point) once the
// chapter's goal holds, mirrors the finished branches and sends the branch requests of the book and
// the branch battles. Getters return the reactive objects; `ClearAndReset` replaces them at logout.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FlintSingleton.h"
#include "framework/IManager.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

namespace Orvex::Guide {

class PlotManager : public Flint::FlintSingleton<PlotManager>, public Flint::IManager {
public:
    static constexpr std::uint32_t TrunkMaxID = 60000;  // main-line chapters lie below

    using MainActiveProperty = std::shared_ptr<platform::rx::ReactiveProperty<std::uint32_t>>;
    using FinishProperty = std::shared_ptr<platform::rx::ReactiveProperty<bool>>;

    PlotManager() = default;

    // Once after each login, with the player's state filled.
    void Init();
    // Re-tests the followed chapter's goal; a met goal stays met.
    void UpdateMainProgress();
    // "/Plot/ReportBranchFinished" for the branch chapter in progress; `OnSuccess` runs after every
    // answer, a refusal too.
    static void ReportBranchFinish(std::function<void()> OnSuccess);
    // "/Plot/Unlock" for the branch start id `id` at `price` keys; `callback` hears whether it opened.
    void UnlockBranchPlot(std::int64_t price, std::uint32_t id, std::function<void(bool)> callback);
    // The branch chapter whose reward was claimed last.
    static std::uint32_t BranchSuccessId();
    // Receives the text of a main-line id the book lacks.
    void Debug(const std::string& text);
    void ClearAndReset() override;
    void OnDestroy() override;

    const MainActiveProperty& CurrentMainActive() const { return _currentMainActive; }
    const FinishProperty& CurrentMainFinish() const { return _currentMainFinish; }
    const std::vector<std::uint32_t>& BranchFinished() const { return _branchFinished; }
    const std::optional<std::uint32_t>& FollowedChapter() const { return _followed; }

private:
    void ObserveUserData();
    void SwitchChapter(std::uint32_t mainActive);

    MainActiveProperty _currentMainActive =
        std::make_shared<platform::rx::ReactiveProperty<std::uint32_t>>(0);
    FinishProperty _currentMainFinish =
        std::make_shared<platform::rx::ReactiveProperty<bool>>(false);
    std::vector<std::uint32_t> _branchFinished;  // branch numbers, in the order they finished
    std::optional<std::uint32_t> _followed;      // the Book row being followed
    std::shared_ptr<platform::rx::CompositeDisposable> _disposables =
        std::make_shared<platform::rx::CompositeDisposable>();
};

}  // namespace Orvex::Guide
