// ShareMenu ("ShareMenuJp"): after a draw that brought quality-5 supporters, shares it on LINE (a
// text message through the LINE address of the bridge settings) or Twitter (a post with the
// picture SavePngShare writes as "Screenshot.png" in the persistent folder, through the sharing
// kit). Opened by name only (the Japanese edition's draw screens).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/WeakRef.h"
#include "ui/menu/MenuBase.h"

namespace platform::sdk {
struct ShareLogin;
}
namespace platform::ui {
class UiLabel;
}

namespace Orvex::Sharing {

class SavePngShare;

class ShareMenu : public UI::MenuBase {
public:
    static constexpr const char* MenuName = "ShareMenuJp";
    static constexpr const char* PictureName = "Screenshot";
    using Counts = std::vector<std::pair<std::uint32_t, std::int32_t>>;  // in draw order

    ShareMenu() = default;
    ShareMenu(const ShareMenu& other) : UI::MenuBase(other) {}
    PLATFORM_CLONABLE(ShareMenu)

    // The names of the counted supporters, "X" and the count after any drawn more than once,
    // joined by ", ". A supporter the table lacks throws.
    static std::string NameLine(const Counts& counts);

    using MenuBase::Init;
    platform::Routine Init() override;
    void OnAwake() override;
    void InitMenu(Counts supportIdCount, std::vector<std::uint32_t> allSupports);
    std::string GetShareContents() const;
    void ShareWithLine();
    void ShareWithTwitter();

    platform::WeakRef<platform::ui::UiLabel> _myInviteCode, _heroName;
    platform::WeakRef<platform::GameObject> _btnClose, _btnTwitter, _btnLine;
    platform::WeakRef<SavePngShare> _savePng;
    std::vector<platform::WeakRef<platform::ui::UiLabel>> _shareTexts1, _shareTexts2, _shareTexts3,
        _shareTexts4;
    std::string _shareName;
    Counts _allSupportsQuality;
    std::vector<std::uint32_t> _allSupports;

private:
    platform::Routine Share(platform::sdk::ShareLogin login);
};

}  // namespace Orvex::Sharing
