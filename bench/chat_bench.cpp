// The chat message list with 5,000 messages beside one with 100: one added message and one frame
// of the spring to the list's end each. The ratio of the medians (CPU time) is printed after the
// table; the target is under 2 (nothing costs per message held).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "MedianRatioReporter.h"

#include "features/social/chat/ChatPanelMsg.h"
#include "features/social/chat/ChatPanelMsgView.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiSprite.h"
#include "platform/ui/UiWidget.h"
#include "ui/text/AdvancedUILabel.h"

namespace {

using Orvex::Chat::ChatPanelMsg;
using Orvex::Chat::ChatPanelMsgView;
using platform::GameObject;

std::shared_ptr<ChatPanelMsg> BenchLine(int i) {
    Orvex::Message::ChatMsg line;
    line.set_id(8);
    line.set_message("line " + std::to_string(i));
    line.set_level(3);
    line.mutable_time()->set_seconds(1'700'000'000 + i);
    return std::make_shared<ChatPanelMsg>(line);
}

// Builds the whole scene in the shared engine, which the constructor resets first, so one ChatList
// can be in use at a time. View is a plain pointer to a component of that scene and is not deleted
// here.
struct ChatList {
    ChatPanelMsgView* View = nullptr;
    // Taken from the view's own list after the first frame, not from the message count, so the
    // growth limit in AddAndScroll compares like with like.
    std::size_t Held = 0;

    explicit ChatList(int messages) {
        platform::Engine::Instance().Reset();
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        GameObject* bubble = GameObject::Create("Left", templates);
        bubble->AddComponent<platform::ui::UiWidget>()->SetHeight(60);
        GameObject::Create("Message", bubble)->AddComponent<Orvex::UI::AdvancedUILabel>();
        GameObject::Create("Name", bubble)->AddComponent<platform::ui::UiLabel>();
        GameObject::Create("Badge", bubble)->AddComponent<platform::ui::UiSprite>();
        bubble->AddComponent<Orvex::Chat::ChatPanelItem>();
        GameObject* time = GameObject::Create("Time", templates);
        time->AddComponent<platform::ui::UiWidget>()->SetHeight(30);
        time->AddComponent<Orvex::Chat::ChatTimeLabel>();

        GameObject* panelGo = GameObject::Create("Panel");
        auto* panel = panelGo->AddComponent<platform::ui::UiPanel>();
        panel->SetClipping(platform::ui::UiPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0.0f, -300.0f, 600.0f, 600.0f});
        GameObject* viewGo = GameObject::Create("View", panelGo);
        // The object stays off until the panel, the prefabs and Init are in place, and is switched
        // on before the first message is added.
        viewGo->SetActive(false);
        View = viewGo->AddComponent<ChatPanelMsgView>();
        View->targetPanel = panel;
        // Both sides share one bubble template, so a line is built from the same parts whichever
        // side the view picks.
        View->LeftMessagePrefab = bubble;
        View->RightMessagePrefab = bubble;
        View->TimeLabelPrefab = time;
        View->Init(std::vector<std::any>{});
        viewGo->SetActive(true);
        for (int i = 0; i < messages; ++i)
            View->AddMsg(BenchLine(i));
        // This frame runs before timing starts, so the first pass over the initial messages is not
        // charged to the measured loop.
        platform::Engine::Instance().Step(1.0f / 30.0f);
        Held = View->List().size();
    }
};

// New lines are numbered on from the initial fill, so their times keep rising: with 5,000 messages
// the first timed line is number 5,000.
void AddAndScroll(benchmark::State& state, int messages) {
    auto list = std::make_unique<ChatList>(messages);
    int next = messages;
    for (auto _ : state) {
        list->View->AddMsg(BenchLine(next++));
        platform::Engine::Instance().Step(1.0f / 30.0f);
        benchmark::DoNotOptimize(list->View->CurrentLength());
        // With Held at 100, the list is rebuilt once it has 301 entries.
        if (list->View->List().size() > list->Held + 200) {
            state.PauseTiming();  // keep the list near its size
            // The new list is built before the old ChatList is deleted. That order works because
            // ChatList has no destructor that touches the engine or View.
            list = std::make_unique<ChatList>(messages);
            next = messages;
            state.ResumeTiming();
        }
    }
}

void BM_ChatListOf100(benchmark::State& state) {
    AddAndScroll(state, 100);
}
void BM_ChatListOf5000(benchmark::State& state) {
    AddAndScroll(state, 5000);
}

BENCHMARK(BM_ChatListOf100)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ChatListOf5000)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks are named by string, so renaming either function means changing its name here
    // too.
    MedianRatioReporter reporter("BM_ChatListOf5000", "BM_ChatListOf100",
                                 "5,000 messages over 100 (target under 2)", "");
    return RunInterleaved(argc, argv, reporter);
}
