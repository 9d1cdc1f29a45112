// What the resource cache did since start-up or the last Engine::Reset.
#pragma once

namespace platform {

// What the resource cache did since start-up or the last Engine::Reset.
struct ResourceStats {
    int Cached = 0;    // assets held by path now
    int Built = 0;     // loads that built an asset (builder, catalogue or file)
    int Unloaded = 0;  // UnloadAsset calls that unloaded an asset
    int Released = 0;  // assets UnloadUnusedAssets released
};

}  // namespace platform
