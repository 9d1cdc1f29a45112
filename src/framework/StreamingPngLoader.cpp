/*
 * Start launches a coroutine that builds a URL for the PNG, awaits its download, decodes the body
 * and hands the sprite to the widget. Exceptions while building the URL or decoding are logged; a
 * network or HTTP error ends the routine without a log entry.
 */
#include "framework/StreamingPngLoader.h"

#include <exception>

#include "framework/FlintLog.h"
#include "framework/WebDownload.h"
#include "platform/base/StringFormat.h"
#include "platform/engine/Texture2D.h"
#include "platform/io/Paths.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiImage.h"

namespace Flint {

void StreamingPngLoader::Start() {
    StartCoroutine(Load());
}

platform::Routine StreamingPngLoader::Load() {
    // Held weakly because the widget may be destroyed while the download is awaited; it is tested
    // again before the sprite is set.
    platform::WeakRef<platform::ui::Ui2DSprite> widget(GetComponent<platform::ui::Ui2DSprite>());
    std::string url;
    try {
        const std::string folder = platform::Paths::StreamingAssetsPath().string();
        const std::string path = (platform::Paths::StreamingAssetsPath() / PngName).string();
        // A path that already holds a scheme is used unchanged; a plain folder gets the file
        // scheme put in front.
        url = path.find("://") != std::string::npos
                  ? path
                  : platform::SafeFormat("file:///{0}/{1}", folder, PngName);
    } catch (const std::exception& e) {
        FlintLog::LogError(e);
        co_return;
    }
    WebDownload download(url);
    co_await download;
    const platform::WebResponse& response = download.Response();
    if (response.IsNetworkError || response.IsHttpError())
        co_return;
    try {
        const auto texture = platform::Texture2D::Decode(PngName, platform::AsBytes(response.Body));
        auto picture = platform::ui::SpriteFrame::WholeTexture(
            platform::ui::UiImage::FromTexture(*texture), PngName);
        if (widget)
            widget->SetSprite2D(std::move(picture));
    } catch (const std::exception& e) {
        FlintLog::LogError(e);
    }
}

}  // namespace Flint
