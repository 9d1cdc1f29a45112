// The client's built-in content by resource path ("UI/CommonMenu", "Client/Characters/Player",
// "music/effect/atk1"). Code registers a builder for a path; a path without a builder is looked up in
// the clip catalogue, then as a file below <data folder>/Resources (".txt", ".json", ".bytes", ".csv",
// ".xml" give a text asset, ".png", ".jpg" a texture). A loaded asset is kept by path until it is
// unloaded or released as unused; loading it again gives the same asset meanwhile.
//
// Paths may come from config rows and servers, so each one must be a plain relative path (no "..",
// no absolute path, no backslash): any other is refused with an error in the log and loads nothing.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/ArgumentException.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/ResourceRequest.h"
#include "platform/engine/ResourceStats.h"
#include "platform/engine/Task.h"

namespace platform {

class Resources {
public:
    using Builder = std::function<std::shared_ptr<Asset>()>;
    using ProgressHandler = std::function<void(float)>;

    // Builders outlive Engine::Reset (they register once, at start-up); registering a path again
    // replaces its builder.
    static void Register(std::string path, Builder builder);
    // A prefab named after the last part of the path, built by `builder` on first load.
    static void RegisterPrefab(std::string path, Prefab::Builder builder);
    static bool IsRegistered(std::string_view path);

    // The asset at the path; nullptr when nothing is there, the path is refused or the builder
    // failed (logged).
    static std::shared_ptr<Asset> Load(std::string_view path);
    // The same, when it is a T; nullptr otherwise.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path));
    }

    // Loads in the routine pass of the next frame; requests made in one frame complete in the order
    // they were made.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string path);
    // The same as a task, reporting 0 and then 1 to `progress`; fails with ArgumentException
    // "资源加载失败:" + path when nothing (or nothing of kind T) is found.
    static Task<std::shared_ptr<Asset>> LoadTaskAsync(std::string path,
                                                      ProgressHandler progress = {});
    template <class T>
    static Task<std::shared_ptr<T>> LoadTaskAsync(std::string path, ProgressHandler progress = {}) {
        std::shared_ptr<Asset> asset = co_await LoadTaskAsync(path, std::move(progress));
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) {
            throw ArgumentException(FailureText(path));
        }
        co_return typed;
    }

    // Unloads the asset (its data goes, holders keep an unloaded asset) and drops it from the cache,
    // so the next load builds a fresh one.
    static void UnloadAsset(const std::shared_ptr<Asset>& asset);
    // Unloads every cached asset nobody else holds (repeating while that frees others, as a sprite
    // frees its texture); returns how many went.
    static int UnloadUnusedAssets();

    static ResourceStats Stats();
    // "资源加载失败:" + path, the failure text of the task form.
    static std::string FailureText(std::string_view path);
};

}  // namespace platform

#define PLATFORM_RESOURCE_CONCAT2(a, b) a##b
#define PLATFORM_RESOURCE_CONCAT(a, b) PLATFORM_RESOURCE_CONCAT2(a, b)
// Registers a prefab builder at start-up, from any source file of a program:
//   PLATFORM_RESOURCE_PREFAB("UI/CommonMenu", [](platform::GameObject& root) { ... });
#define PLATFORM_RESOURCE_PREFAB(path, ...)                                            \
    static const bool PLATFORM_RESOURCE_CONCAT(platformResourcePrefab_, __COUNTER__) = \
        (::platform::Resources::RegisterPrefab(path, __VA_ARGS__), true)
