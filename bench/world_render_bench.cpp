// The world under the UI at the phone's frame (720 x 1560) through a battle-like camera: a room's
// floor and walls, twenty fighters on their shadows, shots and effects; and the battle's own view
// of a fighting battle (the sample floor, 1 hero, 3 supporters and 30 goblins dying and coming back
// in waves, the battle stepping between frames, untimed) as the snapshot and window draw it; both
// beside a raw fill of the same surface (what clearing the frame costs anyway). Prints the ratios
// and a frame's milliseconds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "FightingRoom.h"
#include "MedianRatioReporter.h"
#include "battle/camera/BattleWorldView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Colliders.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/WorldShape.h"

namespace {

using platform::Vector3;

constexpr int Width = 720, Height = 1560;

platform::RgbaImage Frame() {
    platform::RgbaImage frame;
    frame.Width = Width;
    frame.Height = Height;
    frame.Pixels.assign(static_cast<std::size_t>(Width) * Height * 4, 30);
    return frame;
}

struct Scene {
    platform::Camera* camera = nullptr;

    Scene() {
        platform::Engine::Instance().Reset();
        platform::Screen::SetResolution(Width, Height, true);
        auto* eye = platform::GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 16, -9});
        eye->GetTransform()->SetEulerAngles({60, 0, 0});
        camera = eye->AddComponent<platform::Camera>();
        camera->SetFieldOfView(40);
        auto box = [](const char* layer, Vector3 at, Vector3 size) {
            auto* go = platform::GameObject::Create(layer);
            go->SetLayer(platform::LayerMask::NameToLayer(layer));
            go->GetTransform()->SetPosition(at);
            go->AddComponent<platform::BoxCollider>(size);
        };
        box("Ground", {0, -0.5f, 0}, {30, 1, 30});
        for (int i = -2; i <= 2; ++i) {
            box("GroundWall", {i * 6.0f, 1, 12}, {5, 2, 1});
            box("GroundWall", {-12, 1, i * 6.0f}, {1, 2, 5});
            box("GroundWall", {12, 1, i * 6.0f}, {1, 2, 5});
        }
        for (int i = 0; i < 20; ++i) {
            auto* fighter = platform::GameObject::Create("Fighter");
            fighter->GetTransform()->SetPosition({(i % 5) * 2.0f - 4, 0, (i / 5) * 2.5f - 4});
            platform::ShapeLook disc;
            disc.kind = platform::ShapeLook::Kind::Disc;
            disc.color = {0, 0, 0, 0.5f};
            disc.size = {2, 0, 2};
            fighter->AddComponent<platform::WorldShape>(disc);
            auto* body = platform::GameObject::Create("Body", fighter);
            platform::ShapeLook look;
            look.kind = platform::ShapeLook::Kind::Body;
            look.color = {0.8f, 0.2f, 0.2f, 1};
            look.size = {0.9f, 1.8f, 0};
            look.facing = true;
            body->AddComponent<platform::WorldShape>(look);
        }
        for (int i = 0; i < 10; ++i) {
            auto* effect = platform::GameObject::Create("Effect");
            effect->GetTransform()->SetPosition({i - 5.0f, 1, 2});
            platform::ShapeLook look;
            look.kind =
                i % 2 ? platform::ShapeLook::Kind::Effect : platform::ShapeLook::Kind::Projectile;
            look.color = {1, 0.8f, 0.3f, 1};
            look.size = {1.5f, 1, 1.5f};
            effect->AddComponent<platform::WorldShape>(look);
        }
        platform::Engine::Instance().Step(0.001f);
    }
};

void BM_WorldDraw(benchmark::State& state) {
    const Scene scene;
    platform::RgbaImage frame = Frame();
    platform::WorldRenderer renderer;
    for (auto _ : state) {
        std::memset(frame.Pixels.data(), 30, frame.Pixels.size());
        renderer.Begin(*scene.camera, frame);
        renderer.DrawColliders();
        renderer.DrawShapes();
        renderer.DrawControllers();
        benchmark::DoNotOptimize(frame.Pixels.data());
    }
    state.counters["pixels_drawn"] = static_cast<double>(renderer.PixelsDrawn());
}
BENCHMARK(BM_WorldDraw)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The battle's view: the clear, the map's volumes, the fighters found and drawn on their shadows,
// shots, effects, the layers' shapes, through a camera over the fight as the follow camera stands.
void BM_BattleWorldDraw(benchmark::State& state) {
    auto battle = std::make_unique<BenchSupport::Battle>(7);
    BenchSupport::FightingRoom(*battle, true);
    platform::Screen::SetResolution(Width, Height, true);
    auto* eye = platform::GameObject::Create("Main Camera");
    eye->GetTransform()->SetPosition({0, 15, -21});
    eye->GetTransform()->SetEulerAngles({50, 0, 0});
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->SetFieldOfView(45);
    platform::RgbaImage frame = Frame();
    platform::WorldRenderer renderer;
    auto& engine = platform::Engine::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        engine.Step(BenchSupport::Frame);
        state.ResumeTiming();
        renderer.Begin(*camera, frame);
        renderer.Clear(camera->backgroundColor());
        Orvex::Data::BattleWorldView::Draw(renderer, *camera);
        benchmark::DoNotOptimize(frame.Pixels.data());
    }
    state.counters["pixels_drawn"] = static_cast<double>(renderer.PixelsDrawn());
    battle.reset();
    platform::Engine::Instance().Reset();
}
BENCHMARK(BM_BattleWorldDraw)->Unit(benchmark::kMillisecond)->Iterations(300)->Repetitions(5);

// The raw baseline: the same frame cleared and filled once with a colour, per pixel.
void BM_RawFill(benchmark::State& state) {
    platform::RgbaImage frame = Frame();
    const std::uint32_t colour = 0xff406080u;
    for (auto _ : state) {
        std::memset(frame.Pixels.data(), 30, frame.Pixels.size());
        std::uint8_t* p = frame.Pixels.data();
        for (std::size_t i = 0; i < static_cast<std::size_t>(Width) * Height; ++i)
            std::memcpy(p + i * 4, &colour, 4);
        benchmark::DoNotOptimize(frame.Pixels.data());
    }
}
BENCHMARK(BM_RawFill)->Unit(benchmark::kMillisecond)->Repetitions(5);

void Summary(const MediansReporter::Medians& medians) {
    const auto draw = medians.find("BM_WorldDraw");
    const auto fill = medians.find("BM_RawFill");
    if (draw == medians.end() || fill == medians.end() || fill->second.cpu <= 0)
        return;
    std::printf("world draw / raw fill: %.2f\n", draw->second.cpu / fill->second.cpu);
    std::printf("world draw: %.2f ms a frame at %d x %d\n", draw->second.cpu, Width, Height);
    const auto battle = medians.find("BM_BattleWorldDraw");
    if (battle == medians.end())
        return;
    std::printf("battle world draw / raw fill: %.2f\n", battle->second.cpu / fill->second.cpu);
    std::printf("battle world draw: %.2f ms a frame at %d x %d (budget: a few of the 8 ms frame)\n",
                battle->second.cpu, Width, Height);
}

}  // namespace

int main(int argc, char** argv) {
    MediansReporter reporter(Summary);
    return RunInterleaved(argc, argv, reporter);
}
