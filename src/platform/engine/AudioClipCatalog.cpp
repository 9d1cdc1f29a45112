/*
 * Answers look-ups of clip lengths from one shared table, filled on first need from the JSON file
 * in the current data folder. Each look-up goes through Current, which compares that folder with
 * the one last read and calls ReadFile when they differ, so a change of folder needs no call to
 * Reload.
 */
#include "platform/engine/AudioClipCatalog.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <map>
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/EngineLog.h"
#include "platform/io/Files.h"
#include "platform/io/IoError.h"
#include "platform/io/Paths.h"

namespace platform {

namespace {

struct Catalogue {
    bool Read = false;
    std::filesystem::path Folder;                       // the data folder it was read from
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, float, std::less<>> Lengths;  // path -> seconds
};

Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

void ReadFile(Catalogue& catalogue, const std::filesystem::path& folder) {
    // Set before the read, so a missing or broken file also counts as read and is not opened again
    // at each look-up.
    catalogue.Read = true;
    catalogue.Folder = folder;
    catalogue.Lengths.clear();
    const auto text = Files::TryReadAllText(folder / AudioClipCatalog::FileName);
    if (!text) {
        return;
    }
    try {
        const auto json = nlohmann::json::parse(*text);
        for (const auto& clip : json.at("clips")) {
            const std::string path = clip.at("path").get<std::string>();
            const float length = clip.at("length").get<float>();
            // A length of 0 passes. The throw lands in the catch below, so one bad entry empties
            // the whole catalogue.
            if (path.empty() || !std::isfinite(length) || length < 0.0f) {
                throw std::invalid_argument("bad entry '" + path + "'");
            }
            catalogue.Lengths[path] = length;
        }
    } catch (const std::exception& e) {
        catalogue.Lengths.clear();
        EngineLog::Error(std::string("The clip catalogue ") + AudioClipCatalog::FileName +
                         " cannot be read: " + e.what());
    }
}

// The catalogue of the current data folder; empty when none is set.
const Catalogue& Current() {
    Catalogue& catalogue = TheCatalogue();
    std::filesystem::path folder;
    try {
        folder = Paths::DataPath();
    } catch (const IoError&) {
        // Drops the remembered folder too, so a folder set later is read afresh, even if it is the
        // same one.
        catalogue = Catalogue();
        return catalogue;
    }
    if (!catalogue.Read || catalogue.Folder != folder) {
        ReadFile(catalogue, folder);
    }
    return catalogue;
}

// "music/effect/atk1" gives "atk1"; a path without a slash, such as "UIbgm.mp3", comes back whole.
std::string LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::optional<float> AudioClipCatalog::Find(std::string_view path) {
    const Catalogue& catalogue = Current();
    const auto it = catalogue.Lengths.find(path);
    if (it == catalogue.Lengths.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::shared_ptr<AudioClip> AudioClipCatalog::Load(std::string_view path) {
    const auto length = Find(path);
    // Tests whether a length was found, not its value, so a clip of length 0 still loads.
    return length ? AudioClip::Create(LastPart(path), *length) : nullptr;
}

void AudioClipCatalog::Reload() {
    TheCatalogue() = Catalogue();
}

}  // namespace platform
