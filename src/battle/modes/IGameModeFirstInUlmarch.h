// The very first main-floor battle of a new character: the main mode's process whose start shows a
// magic book in front of the hero. A tap on it (enabled after 1 s) presses the bottom bar's
// magic-book button, which opens the story; when the story closes three books fly to that button,
// and at the third the heroes run and the battle becomes the ordinary main mode.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/modes/IGameModeProUlmarch.h"
#include "platform/base/Vector3.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class GameObject;
}

namespace Orvex::Data {

class IGameModeFirstInUlmarch final : public IGameModeProUlmarch {
public:
    static constexpr std::uint32_t kIntroGuide = 1999;
    static constexpr std::uint32_t kAfterBooksGuide = 2003;
    static constexpr int kBooks = 3;
    static constexpr const char* kBookRes = "Client/Tutorial/MagicBook";
    static constexpr const char* kFlyStartRes = "Client/Tutorial/MagicBookFlyStart";
    static constexpr const char* kFlyRes = "Client/Tutorial/MagicBookFly";
    static constexpr const char* kFlyEndRes = "Client/Tutorial/MagicBookFlyEnd";

    IGameModeFirstInUlmarch() = default;
    ~IGameModeFirstInUlmarch() override { *_alive = false; }

    void OnMagicBookClicked(platform::GameObject* btn);
    // Where the line from `p` towards the UI camera at `camera` meets the plane z = 0.
    static platform::Vector3 OnUiPlane(const platform::Vector3& p, const platform::Vector3& camera);

    bool ClickEnabled() const { return enableClick; }
    int FlyCount() const { return flyCount; }
    int PlotWaits() const { return _plotWaits; }
    platform::GameObject* BookButton() const { return _btnMagicBook.Get(); }

    // The book and its flights as plain objects.
    static void RegisterResources();

protected:
    platform::Routine BeforeRun(Progress onProgress) override;

private:
    void SpawnBookBtn();
    platform::Routine WaitPlotMenu(bool opening);
    platform::Routine FlyBookToBtn();
    void FlyFinish(platform::GameObject* effect);
    static platform::Routine PopUpBar();
    // The routines and callbacks this process leaves on the battle manager test it before use.
    std::shared_ptr<bool> Alive() const { return _alive; }

    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    platform::WeakRef<platform::GameObject> _book, _bookFlyStart, _bookFly, _bookFlyEnd,
        _btnMagicBook;
    bool enableClick = false;
    int flyCount = 0;
    int _plotWaits = 0;
    bool _flying = false;
};

}  // namespace Orvex::Data
