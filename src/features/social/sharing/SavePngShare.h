// SavePngShare: the off-screen picture of a draw's supporters for a post: one supporter in the
// 720 x 1280 layout or many in the 1280 x 720 layout (highest quality first; positions beyond the
// drawn supporters hidden), rendered through its camera and written as a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/FlintBehaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WeakRef.h"

namespace platform {
class Camera;
class RenderTexture;
}  // namespace platform
namespace platform::ui {
class UiLabel;
class UiSprite;
}  // namespace platform::ui

namespace Orvex::Sharing {

class SavePngShare : public Flint::FlintBehaviour {
public:
    static constexpr int OneWidth = 720;
    static constexpr int OneHeight = 1280;
    static constexpr int TenWidth = 1280;
    static constexpr int TenHeight = 720;

    SavePngShare() = default;
    SavePngShare(const SavePngShare& other) : Flint::FlintBehaviour(other) {}
    PLATFORM_CLONABLE(SavePngShare)

    // Each ends once the file is written, or the picture failed (Saved() tells which).
    platform::Routine ShowAndSaveOne(std::filesystem::path folder, std::string name,
                                     std::uint32_t id);
    platform::Routine ShowAndSaveTen(std::filesystem::path folder, std::string name,
                                     std::vector<std::uint32_t> ids);
    // Ids ordered by supporter quality, highest first, equal qualities as given.
    static std::vector<std::uint32_t> ByQuality(std::vector<std::uint32_t> ids);
    // Writes folder/name.png (the folder made when missing); false, logged, when it cannot.
    bool SaveRenderTextureToPNG(platform::RenderTexture& rt, const std::filesystem::path& folder,
                                const std::string& name);
    bool Saved() const { return _saved; }

    std::shared_ptr<platform::RenderTexture> _renderTexture1;
    platform::WeakRef<platform::Camera> _camera;
    platform::WeakRef<platform::GameObject> _saveHolderOne, _saveHolerTen;
    platform::WeakRef<platform::GameObject> _supportHolderOne;
    platform::WeakRef<platform::ui::UiLabel> _supportNameOne;
    platform::WeakRef<platform::ui::UiSprite> _supportQualityOne;
    std::vector<platform::WeakRef<platform::GameObject>> _supportHolderTen;
    std::vector<platform::WeakRef<platform::ui::UiLabel>> _supportNameTen;
    std::vector<platform::WeakRef<platform::ui::UiSprite>> _supportQualityTen;

private:
    // The layout's parts by name, unless already set.
    void Bind();
    platform::Routine ShowSupportOne(std::uint32_t id,
                                     platform::WeakRef<platform::ui::UiLabel> label,
                                     platform::WeakRef<platform::GameObject> holder,
                                     platform::WeakRef<platform::ui::UiSprite> qualitySprite,
                                     int depth, std::shared_ptr<bool> ok);
    platform::Routine RenderAndSave(std::filesystem::path folder, std::string name);

    bool _saved = false;
};

}  // namespace Orvex::Sharing
