// The scripted content of the tutorial maps: the timeline scene "Timelines/<map>" built over the
// loaded map, its script started before the battle spawns the hero, and removed when the tutorial
// hands over to the town. Installs the battle's tutorial seams.
#pragma once

#include <string>
#include <string_view>

namespace Orvex::Guide {

class TimelineScene;

// The scene resource of a tutorial map: "Timelines/" + map.
std::string TutorialSceneResource(std::string_view map);
// Builds the map's scripted content; false (logged, naming the scene and field) when it has none
// or it does not load.
bool BuildTutorialScene(const std::string& map);
// The content now built, or nullptr.
TimelineScene* CurrentTutorialScene();
// Removes the content at the end of the frame.
void EndTutorialScene();

void InstallTutorialScenes();
void UninstallTutorialScenes();

}  // namespace Orvex::Guide
