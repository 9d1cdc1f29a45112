/*
 * Turns the server's data folder into replies: RegisterEndpoints builds the bundles and the
 * encoded language sheet into `_built` once, then hooks GET handlers to path prefixes. Each
 * handler strips its prefix and passes the rest to Serve, which looks in `_built` for the OXConfig
 * folder and otherwise reads from disk on every request. So an edited image or page shows at the
 * next request, while a changed bundle or sheet needs a restart. The handlers hold `this`, so the
 * part must outlive them.
 */
#include "devserver/static/StaticContentPart.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <stdexcept>
#include <vector>

#include "devserver/DevServer.h"
#include "platform/engine/AssetBundleEntry.h"
#include "platform/engine/AssetBundleFile.h"
#include "platform/io/Base64.h"
#include "platform/io/Bytes.h"
#include "platform/io/Files.h"
#include "platform/io/SafeName.h"

namespace devserver {

DEVSERVER_PART(StaticContentPart);

namespace {

std::string ContentTypeOf(std::string_view name) {
    const auto ends = [name](std::string_view suffix) {
        // The length test comes first because the subtraction is unsigned: for "a" against ".png",
        // 1 - 4 would wrap to a huge offset and substr would throw.
        return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    };
    if (ends(".png"))
        return "image/png";
    if (ends(".jpg") || ends(".jpeg"))
        return "image/jpeg";
    if (ends(".txt") || ends(".csv") || ends(".oxcfg") || ends(".json") || ends(".js"))
        return "text/plain; charset=utf-8";
    if (ends(".html"))
        return "text/html; charset=utf-8";
    // Names without a listed ending, such as a bundle name with no extension, go out as raw bytes.
    return "application/octet-stream";
}

// Reads one entry of the description into the bundle writer's form. `name`, `file` and `kind` are
// required, since at() throws on a missing key; `prefabKind` is read for prefabs alone.
platform::AssetBundleEntry EntryOf(const nlohmann::json& entry,
                                   const std::filesystem::path& folder) {
    const std::string name = entry.at("name").get<std::string>();
    const std::string file = entry.at("file").get<std::string>();
    // Checked before the join with `folder`, since an absolute path would replace the folder and
    // ".." would climb out of it.
    platform::SafeName::CheckSafeRelativePath(file);
    const platform::Bytes bytes = platform::Files::ReadAllBytes(folder / file);
    const std::string kind = entry.at("kind").get<std::string>();
    if (kind == "prefab") {
        return platform::AssetBundleFile::Prefab(name, entry.at("prefabKind").get<std::string>(),
                                                 bytes);
    }
    if (kind == "texture")
        return platform::AssetBundleFile::Texture(name, bytes);
    if (kind == "text")
        return platform::AssetBundleFile::Text(name, std::string(bytes.begin(), bytes.end()));
    if (kind == "binary")
        return platform::AssetBundleFile::Binary(name, bytes);
    // An unknown kind stops the whole build, so a misspelt one shows at start rather than as a
    // bundle lacking an entry.
    throw std::runtime_error("static content: unknown entry kind " + kind);
}

}  // namespace

std::map<std::string, std::string> StaticContentPart::BuildBundles(
    const std::filesystem::path& description) {
    std::map<std::string, std::string> bundles;
    const nlohmann::json doc = nlohmann::json::parse(platform::Files::ReadAllText(description));
    const std::filesystem::path folder = description.parent_path();
    for (const nlohmann::json& bundle : doc.at("bundles")) {
        const std::string name = bundle.at("name").get<std::string>();
        platform::SafeName::CheckPlainName(name);
        std::vector<platform::AssetBundleEntry> entries;
        for (const nlohmann::json& entry : bundle.at("entries"))
            entries.push_back(EntryOf(entry, folder));
        const platform::Bytes file = platform::AssetBundleFile::Write(entries);
        // A name listed twice keeps the later bundle.
        bundles[name] = std::string(file.begin(), file.end());
    }
    return bundles;
}

void StaticContentPart::RegisterEndpoints(DevServer& server) {
    _root = std::filesystem::path(server.Options().DataDir) / "static";
    const std::filesystem::path bundles = _root / "OXConfig" / "bundles.json";
    // A missing description just means no built bundles; one that exists but fails to parse throws
    // out of registration.
    if (platform::Files::Exists(bundles))
        _built = BuildBundles(bundles);
    if (const auto sheet = platform::Files::TryReadAllText(_root / "OXConfig" / "languages.csv")) {
        // Must follow the assignment above, which replaces the whole map and would drop the sheet.
        // It also means the sheet wins over a bundle of the same name.
        _built[SheetName] = platform::Base64::Encode(*sheet);
    }
    server.AddGet(BundlePath, [this](const std::string& path) {
        return Serve(_root / "OXConfig",
                     std::string_view(path).substr(std::string_view(BundlePath).size()));
    });
    server.AddGet(ImagePath, [this](const std::string& path) {
        return Serve(_root / "Images",
                     std::string_view(path).substr(std::string_view(ImagePath).size()));
    });
    // The notice and policy pages the client's web view opens.
    for (const char* pages : {"/notice/", "/policy/"}) {
        // Copied into a string that the handler captures by value, because the handler runs long
        // after the loop. For "/notice/" (8 characters), substr(1, 6) gives the folder "notice".
        const std::string prefix = pages;
        server.AddGet(prefix, [this, prefix](const std::string& path) {
            return Serve(_root / prefix.substr(1, prefix.size() - 2),
                         std::string_view(path).substr(prefix.size()));
        });
    }
}

DevReply StaticContentPart::Serve(const std::filesystem::path& folder,
                                  std::string_view name) const {
    // Runs before the name touches the map or the disk.
    if (!platform::SafeName::IsSafeRelativePath(name))
        return DevReply::Error(404, "not found");
    DevReply reply;
    reply.ContentType = ContentTypeOf(name);
    // Built names are looked up for this folder alone, so an image or page that shares a bundle's
    // name still comes from its own folder.
    if (folder.filename() == "OXConfig") {
        if (const auto built = _built.find(std::string(name)); built != _built.end()) {
            reply.Body = built->second;
            return reply;
        }
    }
    auto text = platform::Files::TryReadAllText(folder / std::string(name));
    if (!text)
        return DevReply::Error(404, "not found");
    reply.Body = std::move(*text);
    return reply;
}

}  // namespace devserver
