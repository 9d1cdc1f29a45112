/*
 * Looks conditions up in the subject map held by UserData, either to merge their subjects into one
 * live stream or to read their present values once.
 */
#include "ui/widgets/RedPointManager.h"

#include "platform/rx/CombineLatest.h"
#include "state/model/UserData.h"

namespace Orvex::UI {

platform::rx::Observable<bool> RedPointManager::Register(
    const std::vector<Condition>& conditions) const {
    const auto& flags = Data::UserData::Instance().RedPointSubjects();
    std::vector<platform::rx::Observable<bool>> sources;
    // An entry with an empty pointer is skipped like a missing one, because both branches
    // dereference it.
    for (Condition c : conditions)
        if (auto found = flags.find(c); found != flags.end() && found->second)
            sources.push_back(*found->second);
    // The result is the inverse of "show a marker": one set flag makes it false.
    return platform::rx::CombineLatestAllFalse(std::move(sources));
}

std::vector<RedPointManager::Condition> RedPointManager::GetActivated(
    const std::vector<Condition>& conditions) const {
    const auto& flags = Data::UserData::Instance().RedPointSubjects();
    std::vector<Condition> active;
    for (Condition c : conditions)
        if (auto found = flags.find(c);
            found != flags.end() && found->second && found->second->Value())
            active.push_back(c);
    return active;
}

}  // namespace Orvex::UI
