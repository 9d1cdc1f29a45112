// What a camera clears before drawing: the sky, a solid colour, only depth, or nothing.
#pragma once

namespace platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Which extra textures a camera makes for its shaders (flags).
enum DepthTextureMode { DepthTextureNone = 0, DepthTextureDepth = 1, DepthTextureDepthNormals = 2 };

}  // namespace platform
