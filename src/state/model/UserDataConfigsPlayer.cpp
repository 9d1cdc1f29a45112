/*
 * Answers questions about the player by reading UserData::Instance() afresh on each call and
 * keeping nothing between calls. Character() returns a reference to the live object, while the
 * other getters return copies that later changes to the player don't reach. Install() registers
 * one shared reader.
 */
#include "state/model/UserDataConfigsPlayer.h"

#include "data/core/ConfigsExtensions.h"
#include "state/model/UserDataIncludes.h"

namespace Orvex::Data {

const ICharacterData& UserDataConfigsPlayer::Character() const {
    return UserData::Instance();
}

std::vector<Config::ConfigsExtensionsPlayer::HeroTask> UserDataConfigsPlayer::HeroTasks() const {
    std::vector<HeroTask> tasks;
    for (const auto& task : *UserData::Instance().HeroTasks()) {
        // Empty entries are skipped, so the result can be shorter than the player's list.
        if (task)
            tasks.push_back({task->TaskId()->Value(), task->Progress()->Value()});
    }
    return tasks;
}

platform::DateTime UserDataConfigsPlayer::RegisterTime() const {
    return UserData::Instance().RegisterTime();
}

std::optional<Config::ConfigsExtensionsPlayer::PointTask> UserDataConfigsPlayer::GetPointTask(
    std::uint32_t id) const {
    for (const auto& task : *UserData::Instance().PointTasks()) {
        if (task && task->Id() == id)
            return PointTask{task->Id(), task->Progress()->Value()};
    }
    // An empty optional means no such task, which callers can tell apart from a task with progress
    // 0.
    return std::nullopt;
}

std::vector<std::uint32_t> UserDataConfigsPlayer::GodWordLevels() const {
    std::vector<std::uint32_t> levels;
    for (const auto& word : *UserData::Instance().GodWords()) {
        if (word)
            levels.push_back(word->Level()->Value());
    }
    return levels;
}

std::vector<Config::ConfigsExtensionsPlayer::Buff> UserDataConfigsPlayer::AllBuffs() const {
    std::vector<Buff> buffs;
    for (const BuffData& buff : *UserData::Instance().AllBuff())
        buffs.push_back({buff.ID, buff.value});
    return buffs;
}

void UserDataConfigsPlayer::Install() {
    // The static lives until program exit, so the registered pointer stays valid, and repeated
    // calls register the same object.
    static const UserDataConfigsPlayer player;
    Config::ConfigsExtensions::SetPlayer(&player);
}

}  // namespace Orvex::Data
