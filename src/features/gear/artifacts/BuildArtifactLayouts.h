// BuildArtifactLayouts: the smithy's artifact build tab built in code with the widgets its classes
// read: the stock boxes, the material step (four adjusters, gold field and multiply buttons), the
// progress view, the build list with its cell, and the handbook.
#pragma once

namespace platform {
class GameObject;
}

namespace Orvex::Artifacts {

class BuildArtifactMenu;

namespace BuildArtifactLayouts {

// The tab as the child "BuildArtifact" of `parent`.
BuildArtifactMenu* BuildTab(platform::GameObject& parent);

}  // namespace BuildArtifactLayouts
}  // namespace Orvex::Artifacts
