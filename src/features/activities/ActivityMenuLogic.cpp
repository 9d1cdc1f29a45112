/*
 * Fills one activity's page from its config: date range, picture, reward rows and buttons.
 * ManulStart is the entry point and needs OneConfig set beforehand; it hands the rows to the Init
 * coroutine, which pauses for a frame if it had old rows to clear. The picture arrives through a
 * subscription held in _pictureLoad. Since the layer may be gone when either resumes, both go
 * through weak references, and OnDestroy drops the watches and the pending load.
 */
#include "features/activities/ActivityMenuLogic.h"

#include <string>
#include <vector>

#include "data/core/ItemTable.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "framework/Recycle2DSprite.h"
#include "platform/base/DateTime.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NextFrame.h"
#include "platform/engine/Transform.h"
#include "platform/io/SafeName.h"
#include "platform/engine/Texture2D.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiEventListener.h"
#include "platform/ui/UiGrid.h"
#include "platform/ui/SpriteFrame.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSprite.h"
#include "ui/menu/UIManager.h"
#include "ui/popups/KZExtensionsPopups.h"
#include "ui/widgets/FindPart.h"
#include "ui/widgets/ItemInfoLogic.h"

namespace Orvex::Activities {

namespace {

using platform::GameObject;

// "yyyy/MM/dd" of a config date; a date that does not read shows nothing and is logged.
std::string Day(const std::string& text, std::uint32_t key) {
    platform::DateTime when;
    if (!platform::DateTime::TryParse(text, when)) {
        Flint::FlintLog::LogError("activity " + std::to_string(key) +
                                  ": date does not read: " + text);
        return {};
    }
    return when.ToString("yyyy/MM/dd");
}

}  // namespace

void ActivityMenuLogic::Start() {
    UI::MenuBase::Start();
    if (TabPref)
        TabPref->SetActive(false);
    if (GotoLayerPref)
        GotoLayerPref->GetGameObject()->SetActive(false);
    if (TaskLayerPref)
        TaskLayerPref->GetGameObject()->SetActive(false);
}

void ActivityMenuLayer::ManulStart() {
    if (TaskItemPref)
        TaskItemPref->SetActive(false);
    // Rows are named UNFINISH plus their index, so sorting by name keeps the config order as long
    // as the names have equal length.
    if (Grid)
        Grid->SetSorting(platform::ui::UiGrid::Sorting::Alphabetic);
    if (!OneConfig)
        return;
    // Each date is formatted on its own, so one that does not read leaves only its side of " ~ "
    // blank.
    if (auto* time = UI::PartAt<platform::ui::UiLabel>(GetGameObject(), "time"))
        time->SetText(Day(OneConfig->starttime(), Key) + " ~ " + Day(OneConfig->endtime(), Key));
    // Started on the base manager rather than on this layer, so Init must allow for the layer
    // going away. Without that manager no rows are built, but the buttons still get their
    // handlers.
    if (UI::UIManager* base = UI::UIManager::BaseInstance())
        base->StartCoroutine(Init());
    AddClickEvent();
}

// Called both when the rows are rebuilt and at destruction; an empty map and a null _dataDis are
// passed over, so it may run repeatedly.
void ActivityMenuLayer::DropWatches() {
    for (auto& [row, watch] : _dis)
        watch.Dispose();
    _dis.clear();
    if (_dataDis) {
        _dataDis->Clear();
        _dataDis.reset();
    }
}

platform::Routine ActivityMenuLayer::Init() {
    // Taken before the first wait, while the layer still exists.
    platform::WeakRef<ActivityMenuLayer> self = this;
    DropWatches();
    _rewards.clear();
    if (Grid) {
        platform::Transform* rows = Grid->GetGameObject()->GetTransform();
        if (rows->ChildCount() > 0) {
            // Collected first, because destroying a row while walking the grid would shift the
            // child indices.
            std::vector<GameObject*> old;
            for (int i = rows->ChildCount() - 1; i >= 0; --i)
                old.push_back(rows->GetChild(i)->GetGameObject());
            // At once, so that no old row shares a frame (or a name) with the new ones.
            for (GameObject* row : old)
                GameObject::DestroyImmediate(row);
            // The frame is waited for only when old rows were removed. Members must not be touched
            // after it until self is tested.
            co_await platform::NextFrame{};
            if (!self)
                co_return;
        }
    }
    _dataDis = std::make_unique<platform::rx::CompositeDisposable>();
    // A shared copy keeps this config alive while the loop holds references into it, even if
    // OneConfig is replaced.
    const std::shared_ptr<const Config::OneActivity::InnerActivity> config = OneConfig;
    if (!config)
        co_return;
    // Comes before the template check, so a page without a row template still gets its picture.
    LoadPicture();
    if (!TaskItemPref || !Grid)
        co_return;
    const auto items = Config::ItemTable::Instance();
    for (int i = 0; i < config->rewards_size(); ++i) {
        const auto& reward = config->rewards(i);
        GameObject* row = GameObject::Instantiate(TaskItemPref.Get(), Grid->GetGameObject());
        row->SetActive(true);
        row->SetName(std::to_string(UNFINISH + static_cast<std::uint32_t>(i)));
        if (auto* name = UI::PartAt<platform::ui::UiLabel>(row, "name"))
            name->SetText(reward.mission());
        if (GameObject* icon = row->Find("iconBg/icon")) {
            const std::uint32_t item = reward.item();
            if (auto* sprite = icon->GetComponent<platform::ui::UiSprite>()) {
                // A missing table and a missing item take the same path: logged, with the sprite
                // left unchanged.
                const auto* entry = items ? items->Contents().Find(item) : nullptr;
                if (entry)
                    sprite->SetSpriteName(Config::ItemTable::GetAni(entry->value()));
                else
                    Flint::FlintLog::LogError("activity reward item missing: " +
                                              std::to_string(item));
            }
            // The handler captures the item id by value, because the reference to the reward does
            // not outlast Init.
            platform::ui::UiEventListener::Get(icon)->onPress.Replace(
                [item](GameObject* pressed, bool) {
                    UI::ItemInfoLogic::ShowItemInfo(pressed, item);
                });
        }
        GameObject* cells = row->Find("grid");
        if (GameObject* cell = row->Find("rewardPref"); cell && cells) {
            // Moved, not cloned: each row brings its own single reward cell. The amount goes on
            // the cell's own label, and its "num" child is hidden.
            cell->GetTransform()->SetParent(cells->GetTransform(), false);
            cell->GetTransform()->SetLocalScale({1, 1, 1});
            if (GameObject* num = cell->Find("num"))
                num->SetActive(false);
            if (auto* label = cell->GetComponent<platform::ui::UiLabel>())
                label->SetText("x" + std::to_string(reward.num()));
            cell->SetActive(true);
            if (auto* grid = cells->GetComponent<platform::ui::UiGrid>())
                grid->Reposition();
        }
        _rewards[i] = {reward.item(), reward.num()};
        row->GetTransform()->SetLocalScale({1, 1, 1});
    }
    // Laid out once the rows exist; the scroll view is reset afterwards, so that it works from the
    // final positions.
    Grid->Reposition();
    if (Sv)
        Sv->ResetPosition();
}

void ActivityMenuLayer::LoadPicture() {
    if (!Img || !OneConfig)
        return;
    const std::string& img = OneConfig->img();
    // The config name becomes a resource path.
    if (!platform::SafeName::IsPlainName(img)) {
        Flint::FlintLog::LogError("activity picture name refused: " + img);
        return;
    }
    const std::string name = "AcitivityImgs/" + img;
    platform::WeakRef<platform::ui::Ui2DSprite> picture = Img;
    // Ends an earlier load first, so that a slow older picture cannot replace the newer one.
    _pictureLoad.Dispose();
    _pictureLoad = Flint::ReactiveResourceLoader::LoadResObservable<platform::Texture2D>(this, name)
                       .Subscribe(
                           [picture, name](const std::shared_ptr<platform::Texture2D>& texture) {
                               if (!picture || !texture)
                                   return;
                               // Held in a shared pointer so that the old frame is still alive for
                               // ChangeSprite after SetSprite2D has replaced it.
                               const std::shared_ptr<platform::ui::SpriteFrame> previous =
                                   picture->Sprite2D();
                               auto frame = platform::ui::SpriteFrame::WholeTexture(
                                   platform::ui::UiImage::FromTexture(*texture), name);
                               picture->SetSprite2D(frame);
                               Flint::Recycle2DSprite::ChangeSprite(previous.get(), frame.get());
                           },
                           [](std::exception_ptr error) {
                               // A failed load is only logged; the picture shown before stays.
                               Flint::FlintLog::LogError("activity picture: " +
                                                         platform::EngineLog::Describe(error));
                           });
}

void ActivityMenuLayer::AddClickEvent() {
    platform::WeakRef<ActivityMenuLayer> self = this;
    if (BtnTip)
        platform::ui::UiEventListener::Get(BtnTip.Get())->onClick.Replace([](GameObject*) {
            UI::KZExtensions::PopFloatingBar("btnTip Clicked");
        });
    // Replace, here and above, keeps a repeated ManulStart from stacking handlers.
    if (BtnGoto)
        platform::ui::UiEventListener::Get(BtnGoto.Get())->onClick.Replace([self](GameObject* b) {
            if (self)
                self->OnBtnGotoClicked(b);
        });
}

void ActivityMenuLayer::OnBtnGotoClicked(GameObject* button) {
    (void)button;
    // The link is read; this page jumps nowhere.
    if (OneConfig)
        (void)OneConfig->link();
}

void ActivityMenuLayer::OnDestroy() {
    DropWatches();
    _pictureLoad.Dispose();
}

}  // namespace Orvex::Activities
