// The push rows of the signed-in player's state (mail flags, recharge totals, log capture, guild
// applicants, activity and name, guild-boss chances, the server clock, invitation uses) and of the
// areas whose rules the pushes run (shop, activities, group room, week tasks, guild, friends).
#pragma once

namespace Orvex::Data {

// Registers the rows once; the login fill calls it, so pushes after a login find them.
void RegisterPlayerPushes();
// The group room's rows (38, 39), kept apart: the room rules' GroupRoomData is not the model's.
void RegisterGroupRoomPushes();

}  // namespace Orvex::Data
