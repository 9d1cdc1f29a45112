/*
 * Forwards one start-up call to the two guild tables, which install their own sources.
 */
#include "data/social/SocialSources.h"

#include "data/social/GuildBossTable.h"
#include "data/social/SociatyTable.h"

namespace Orvex::Config {

void SocialSources::Install() {
    SociatyTable::InstallGuildSkillsSource();
    GuildBossTable::InstallLimitSource();
}

}  // namespace Orvex::Config
