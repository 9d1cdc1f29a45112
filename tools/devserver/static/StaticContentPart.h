// The static content of the local server (data/static/): asset bundles and the language sheet under
// BundlePath, the remote images with their version list under ImagePath. Bundles are built when the
// server starts from OXConfig/bundles.json with the engine's bundle writer; every other file is served
// as it is. Names are checked as plain relative paths; anything else, or a missing file, answers 404.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "devserver/DevServerPart.h"
#include "devserver/http/DevReply.h"
#include "framework/AssetBundleManager.h"

namespace devserver {

class StaticContentPart final : public DevServerPart {
public:
    static constexpr const char* BundlePath = Flint::AssetBundleManager::StaticContentsPath;
    static constexpr const char* ImagePath = "/Static/Images/";
    static constexpr const char* SheetName = "Quillo.oxcfg";  // Base64 of languages.csv

    std::string_view Name() const override { return "static"; }
    void RegisterEndpoints(DevServer& server) override;

    // The bundles built from a description file (see data/static/README.md); std::runtime_error for a
    // description or an entry file that does not read.
    static std::map<std::string, std::string> BuildBundles(
        const std::filesystem::path& description);

private:
    // The file `name` below `folder`, the built content first.
    DevReply Serve(const std::filesystem::path& folder, std::string_view name) const;

    std::filesystem::path _root;                // data/static
    std::map<std::string, std::string> _built;  // bundle or sheet name -> bytes, fixed once started
};

}  // namespace devserver
