// A returning player's data folder for the client benches: the player's settings store already
// exists, holding the defaults a new install reads, so a run on a copy of it plays the same battle.
// On a new install the battle's first settings save creates the store, and the store's key
// derivation (a one-time cost of the install, kept strong on purpose) would land in the timed window.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/io/Paths.h"
#include "platform/storage/Storage.h"
#include "state/local/LocalSettings.h"
#include "state/model/UserDataIncludes.h"

namespace BenchSupport {

class ReturningDevice {
public:
    // `firstRun(folder)` runs the client once on `folder`, which then holds the per-player files
    // of the player it signed in ("<id>Data.db"): the store is made for that player.
    template <class FirstRun>
    ReturningDevice(const std::filesystem::path& root, FirstRun firstRun) : root_(root) {
        namespace fs = std::filesystem;
        const fs::path first = root_.string() + "-first";
        firstRun(first);
        std::string id;
        std::error_code unread;
        for (const auto& entry : fs::directory_iterator(first, unread)) {
            const std::string file = entry.path().filename().string();
            const auto digits = file.find_first_not_of("0123456789");
            if (digits > 0 && digits != std::string::npos && file.substr(digits) == "Data.db")
                id = file.substr(0, digits);
        }
        fs::remove_all(first);
        fs::remove_all(root_);
        fs::create_directories(root_);
        if (!id.empty())
            MakeSettings(id);
        made_ = !id.empty() && fs::exists(root_ / (id + Orvex::Data::LocalSettings::FileName));
    }
    ~ReturningDevice() { std::filesystem::remove_all(root_); }
    ReturningDevice(const ReturningDevice&) = delete;
    ReturningDevice& operator=(const ReturningDevice&) = delete;

    bool Made() const { return made_; }
    // Copies the folder's files into `data` (made when missing).
    void CopyTo(const std::filesystem::path& data) const {
        std::filesystem::create_directories(data);
        std::filesystem::copy(root_, data,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

private:
    void MakeSettings(const std::string& id) {
        std::optional<std::filesystem::path> kept;
        try {
            kept = platform::Paths::PersistentDataPath();
        } catch (const std::exception&) {
        }
        auto& user = Orvex::Data::UserData::Instance();
        const auto keptId = user.ID()->Value();
        platform::Paths::SetPersistentDataPath(root_);
        user.ID()->SetValue(static_cast<std::remove_cv_t<decltype(keptId)>>(std::stoll(id)));
        Orvex::Data::LocalSettings().Save();
        platform::Storage::CloseAll();
        user.ID()->SetValue(keptId);
        if (kept)
            platform::Paths::SetPersistentDataPath(*kept);
    }

    std::filesystem::path root_;
    bool made_ = false;
};

}  // namespace BenchSupport
