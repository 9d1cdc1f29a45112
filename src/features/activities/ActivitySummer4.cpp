/*
 * Runs a treasure page for the table row that Key selects: its time window, background picture,
 * reward previews, purchases left and the paid claim. Start binds the widgets and launches InitUI,
 * which waits for a key and then fills the page; a later SetKey with another key runs InitUI again
 * over the same widgets. The watch set up there keeps _remaining current, and BtnGetClicked checks
 * that number before it starts a purchase. Callbacks that can outlive the page hold it weakly, and
 * the picture's reply is also matched against the row of that moment.
 */
#include "features/activities/ActivitySummer4.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "Messages/SuperMarketGiftMsg.pb.h"
#include "data/core/ItemTable.h"
#include "data/gear/SupportArtifactTable.h"
#include "data/activities/TreasureTable.h"
#include "features/activities/ActivityRequests.h"
#include "features/gear/artifacts/SupporterArtifactBox.h"
#include "features/gear/supporters/SupporterBoxBase.h"
#include "framework/ClientTime.h"
#include "framework/FlintLog.h"
#include "net/OXRestClient.h"
#include "platform/base/TimeSpan.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Transform.h"
#include "platform/io/Paths.h"
#include "platform/io/SafeName.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiTools.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"
#include "state/model/BossFightData.h"
#include "state/model/UserData.h"
#include "state/updates/StateTargets.h"
#include "ui/localization/TranslationManager.h"
#include "ui/popups/MenuBaseExtensionsPurchase.h"
#include "ui/widgets/ItemBox.h"

namespace Orvex::Activities {
namespace {

using platform::GameObject;

constexpr std::uint32_t kDiamond = 100003;
constexpr std::uint32_t kVowToken = 300004;
constexpr std::int32_t kNoneLeftText = 10328;  // "今日购买次数已达上限"

// Empty text is normal and yields the default span silently; unreadable text is logged, and the
// caller carries on instead of failing.
platform::TimeSpan SpanOr0(const std::string& text) {
    platform::TimeSpan span;
    if (!text.empty() && !platform::TimeSpan::TryParse(text, span))
        Flint::FlintLog::LogError("ActivitySummer: a time span does not read: " + text);
    return span;
}

}  // namespace

// Returns the new cell, or null when the kind is outside 1 to 3 or its template or the grid is
// absent. Kind n uses prefs[n - 1], so the order of the templates is fixed: item, supporter,
// artifact. Callers must check for null before adding to the cell.
GameObject* TreasurePreviewCell(const std::array<GameObject*, 3>& prefs, GameObject* grid,
                                const Config::OneActivityTreasure::RewardInfo& reward) {
    const std::uint32_t type = reward.itemtype();
    if (type < 1 || type > 3 || !prefs[type - 1] || !grid) {
        Flint::FlintLog::LogError("treasure preview: no cell for reward kind " +
                                  std::to_string(type));
        return nullptr;
    }
    GameObject* cell = platform::ui::UiTools::AddChild(grid, prefs[type - 1]);
    try {
        switch (type) {
            case 1: {
                const auto items = Config::ItemTable::Instance();
                // The item alone: the cell's "Label" shows the count, its own count stays blank.
                if (auto* box = cell->GetComponent<UI::ItemBox>(); box && items)
                    box->SetDescription(&items->GetItemById(reward.item()));
                // Set in both directions, so the state saved in the template does not matter.
                if (GameObject* effect = cell->Find("qian_effect"))
                    effect->SetActive(reward.item() == kVowToken);
                break;
            }
            case 2:
                if (auto* card = cell->GetComponent<Supporters::SupporterBoxBase>())
                    card->SetDescription(reward.item(), {});
                break;
            case 3: {
                const auto artifacts = Config::SupportArtifactTable::Instance();
                if (auto* card = cell->GetComponent<Artifacts::SupporterArtifactBox>();
                    card && artifacts)
                    card->SetDescription(artifacts->GetSupporterArtifactConfig(reward.item()));
                break;
            }
        }
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("treasure preview: ") + e.what());
    }
    // The copy comes from a template that Start has hidden, so it has to be switched on here.
    cell->SetActive(true);
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    return cell;
}

// Finds the looping row that runs at currentTime and gives its window. Both times stay at MinValue
// when there is no table, no looping row, or the loop has not begun. Rows are picked by their
// summed lengths, while the window comes from the row's own offsets within the cycle, so the rows'
// spans must follow one another without gaps in enterorder.
void ActivitySummer4::GetLoopTime(std::uint32_t, platform::DateTime currentTime,
                                  platform::DateTime serverStartTime, platform::DateTime& startTime,
                                  platform::DateTime& endTime) {
    startTime = endTime = platform::DateTime::MinValue();
    const auto table = Config::ActivitySummerTable::Instance();
    if (!table)
        return;
    std::vector<const Config::OneActivityTreasure*> rows;
    for (const auto& entry : table->Contents()) {
        if (entry.value().isloop())
            rows.push_back(&entry.value());
    }
    if (rows.empty())
        return;
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) {
        return a->enterorder() < b->enterorder();
    });
    // The offset of the first row in order shifts the start of the whole loop; the offsets of the
    // others are not read.
    const platform::DateTime loopStart = serverStartTime + SpanOr0(rows.front()->loopoffset());
    if (currentTime < loopStart)
        return;
    double period = 0;
    for (const auto* row : rows)
        period += (SpanOr0(row->endtime()) - SpanOr0(row->starttime())).TotalSeconds();
    const auto e = static_cast<std::int64_t>((currentTime - loopStart).TotalSeconds());
    const auto p = static_cast<std::int64_t>(period);
    // A loop shorter than a second has no cycle to stand in.
    if (p < 1)
        return;
    // Whole cycles passed are skipped by integer division. With rows of 3 and 4 days, the period
    // is 7 days; 11 days after loopStart one cycle is complete, cycleStart is day 7 and the
    // remainder r is 4 days.
    const platform::DateTime cycleStart = loopStart.AddSeconds(period * static_cast<double>(e / p));
    startTime = endTime = cycleStart;
    const std::int64_t r = e % p;
    double sum = 0;
    for (const auto* row : rows) {
        const platform::TimeSpan start = SpanOr0(row->starttime());
        const platform::TimeSpan end = SpanOr0(row->endtime());
        sum += (end - start).TotalSeconds();
        // In that example the first sum, 3 days, is below 4, and the second, 7 days, is not, so
        // the second row is taken; with offsets 3 and 7 its window is days 10 to 14 of the loop.
        // The second on which a row ends still counts as its own. The last sum equals the period,
        // which exceeds r, so a row is found.
        if (sum >= static_cast<double>(r)) {
            startTime = cycleStart + start;
            endTime = cycleStart + end;
            return;
        }
    }
}

// An empty result means the name was refused. On Android the assets lie inside the application
// package and need a jar address; elsewhere they are plain files.
std::string ActivitySummer4::BackgroundUrl(const std::string& imgName) {
    if (!platform::SafeName::IsPlainName(imgName))
        return {};
    const std::string base = platform::Application::Platform() == platform::RuntimePlatform::Android
                                 ? "jar:file://" + platform::Paths::DataPath().string() + "!/assets"
                                 : "file://" + platform::Paths::StreamingAssetsPath().string();
    return base + "/" + imgName + ".png";
}

// Looked up anew on each call, so a late callback gets the row of the current Key, not the one it
// started with.
const Config::OneActivityTreasure* ActivitySummer4::Row() const {
    const auto table = Config::ActivitySummerTable::Instance();
    const auto* entry = table ? table->Contents().Find(Key) : nullptr;
    return entry ? &entry->value() : nullptr;
}

void ActivitySummer4::FindWidgets() {
    GameObject* root = GetGameObject();
    auto label = [root](const char* name) -> platform::ui::UiLabel* {
        GameObject* go = root->Find(name);
        return go ? go->GetComponent<platform::ui::UiLabel>() : nullptr;
    };
    if (GameObject* bg = root->Find("bg"))
        _bg = bg->GetComponent<platform::ui::Ui2DSprite>();
    _remmaining = label("remmaining");
    _startTime = label("startTime");
    _endTime = label("endTime");
    const char* prefs[] = {"itemPref", "supporterPref", "artifactPref"};
    // Templates that are already assigned are kept; the search by name fills just the gaps.
    for (int i = 0; i < 3; ++i) {
        if (!_prefs[i])
            _prefs[i] = root->Find(prefs[i]);
    }
    if (GameObject* grid = root->Find("sv/grid"))
        _grid = grid->GetComponent<platform::ui::UiGrid>();
    _btnGet = root->Find("btnGet");
}

void ActivitySummer4::Start() {
    FindWidgets();
    for (GameObject* pref : _prefs) {
        if (pref)
            pref->SetActive(false);
    }
    platform::WeakRef<ActivitySummer4> self = this;
    if (_btnGet)
        platform::ui::UiEventListener::ReplaceClick(_btnGet, [self] {
            if (self)
                self->BtnGetClicked();
        });
    StartCoroutine(InitUI());
}

void ActivitySummer4::SetKey(std::uint32_t key) {
    // Compared before the base class stores the new key. Until the first draw no restart is
    // needed, because the InitUI launched by Start reads Key itself once it is set.
    const bool redraw = _drawn && key != Key;
    ActivityKeyedPage::SetKey(key);
    if (redraw)
        StartCoroutine(InitUI());
}

platform::Routine ActivitySummer4::InitUI() {
    platform::WeakRef<ActivitySummer4> self = this;
    // The key may come after Start, so this checks once a frame. The page can be destroyed during
    // the wait, hence the test of self on each round and after the loop.
    while (self && self->Key == 0)
        co_await platform::NextFrame{};
    if (!self)
        co_return;
    // The previous row's count watch and preview cells go.
    _subscriptions.Clear();
    if (_grid) {
        platform::Transform* grid = _grid->GetTransform();
        // Runs backwards because each immediate removal shortens the child list. The old cells
        // must be gone before the new ones are added and the grid is laid out.
        for (int k = grid->ChildCount() - 1; k >= 0; --k)
            GameObject::DestroyImmediate(grid->GetChild(k)->GetGameObject());
    }
    // Set before the row is looked up, so that after a key without a row a later SetKey can still
    // redraw.
    _drawn = true;
    const auto* row = Row();
    if (!row) {
        Flint::FlintLog::LogError("ActivitySummer " + std::to_string(Key) + " is not configured");
        co_return;
    }
    // The holder is taken by reference, so a newly made one is stored in the user's record.
    // Together with a zero entry for a key not yet present, this gives the watch something to
    // subscribe to.
    auto& holder = Data::UserData::Instance().SummerBoxChance();
    if (!holder)
        holder = std::make_shared<Data::BossFightData>();
    auto& chances = *holder->Contents();
    if (!chances.Find(Key))
        chances.Set(Key, Data::MakeReactive<std::int32_t>(0));
    _subscriptions.Add((*chances.Find(Key))->Subscribe([self](std::int32_t left) {
        if (!self)
            return;
        self->_remaining = left;
        if (self->_remmaining)
            self->_remmaining->SetText(std::to_string(left));
    }));
    SetTime();
    LoadBg(row->img());
    if (_grid) {
        for (const auto& reward : row->rewards()) {
            if (GameObject* cell = TreasurePreviewCell(_prefs, _grid->GetGameObject(), reward)) {
                if (GameObject* label = cell->Find("Label")) {
                    if (auto* text = label->GetComponent<platform::ui::UiLabel>())
                        text->SetText("x" + std::to_string(reward.maxcount()));
                }
            }
        }
        // Laid out once, after the last cell is in place.
        _grid->Reposition();
    }
}

// Chooses among three sources: real-time rows show their configured texts as written, looping rows
// take the window from GetLoopTime, and others count from the server's opening. A start span of 2
// days on a server opened on the 1st shows the 3rd.
void ActivitySummer4::SetTime() {
    const auto* row = Row();
    if (!row)
        return;
    if (row->isrealtime()) {
        if (_startTime)
            _startTime->SetText(row->startrealtime());
        if (_endTime)
            _endTime->SetText(row->endrealtime());
        return;
    }
    platform::DateTime start;
    platform::DateTime end;
    if (row->isloop()) {
        GetLoopTime(Key, Flint::ClientTime::Now(), Flint::ClientTime::ServerOpenTime, start, end);
    } else {
        start = Flint::ClientTime::ServerOpenTime + SpanOr0(row->starttime());
        end = Flint::ClientTime::ServerOpenTime + SpanOr0(row->endtime());
    }
    if (_startTime)
        _startTime->SetText(start.ToString(TIMEFORMAT) + "~");
    if (_endTime)
        _endTime->SetText(end.ToString(TIMEFORMAT));
}

// Loads asynchronously. A refused name, a failed request or an undecodable picture is logged and
// leaves the present background in place.
void ActivitySummer4::LoadBg(const std::string& imgName) {
    std::string url;
    try {
        url = BackgroundUrl(imgName);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("ActivitySummer: no background: ") + e.what());
        return;
    }
    // The name becomes part of a file path: anything but a plain name is refused.
    if (url.empty()) {
        Flint::FlintLog::LogError("ActivitySummer: background name refused: " + imgName);
        return;
    }
    platform::WeakRef<ActivitySummer4> self = this;
    platform::WebRequest::Get(url)->Send([self, imgName](const platform::WebResponse& response) {
        if (!self || !self->_bg)
            return;
        // A picture of the row shown before a new key arrives late: not drawn over the new one.
        if (const auto* row = self->Row(); !row || row->img() != imgName)
            return;
        if (response.IsNetworkError || response.IsHttpError()) {
            Flint::FlintLog::LogError("ActivitySummer: no background " + imgName + ": " +
                                      response.Error);
            return;
        }
        auto texture = platform::Texture2D::Decode(
            imgName, platform::ByteView(reinterpret_cast<const std::uint8_t*>(response.Body.data()),
                                        response.Body.size()));
        if (!texture) {
            Flint::FlintLog::LogError("ActivitySummer: background " + imgName + " does not decode");
            return;
        }
        self->_bg->SetSprite2D(platform::ui::SpriteFrame::WholeTexture(
            platform::ui::UiImage::FromTexture(*texture), imgName));
    });
}

void ActivitySummer4::BtnGetClicked() {
    if (_remaining < 1) {
        Data::StateTargets::Current().PopFloatingBar(
            UI::TranslationManager::GetTransResultById(kNoneLeftText));
        return;
    }
    // The lambda captures nothing and takes the key as a parameter: the parameter is copied into
    // the coroutine, whereas captures would perish with the temporary lambda while the purchase is
    // awaited. The key is fixed at the click, so switching rows meanwhile does not change which
    // reward is requested. The request is sent only if the purchase yields a client.
    StartCoroutine([](std::uint32_t key) -> platform::Routine {
        platform::Task<Net::OXRestClient*> paid =
            UI::MenuBaseExtensions::Purchase(nullptr, kDiamond, kPrice);
        if (Net::OXRestClient* rest = co_await paid)
            Activities::GetReward_ActivitySummerBoxReward(*rest, key, {});
    }(Key));
}

// InitUI merely clears this set so it can be filled again for another row; here it is closed for
// good.
void ActivitySummer4::OnDestroy() {
    _subscriptions.Dispose();
}

}  // namespace Orvex::Activities
