/*
 * Fills a hidden layout with one or many supporters, draws it through its own camera into a
 * texture and writes that as a PNG. Both public routines bind the parts, clear _saved, pick a
 * layout and a texture of its size, then load the models one after another through ShowSupportOne.
 * A shared flag carries each load's outcome back, because the routines return no value. The first
 * failed load ends the routine with _saved still false, so Saved() is to be read only after the
 * routine has ended.
 */
#include "features/social/sharing/SavePngShare.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "data/gear/SupportTable.h"
#include "ui/widgets/FindPart.h"
#include "features/shop/draw/DrawResources.h"
#include "features/gear/supporters/SupporterAnchor.h"
#include "framework/FlintLog.h"
#include "framework/ReactiveResourceLoader.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WaitForSeconds.h"
#include "platform/io/Files.h"
#include "platform/ui/Ui2DSprite.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiSprite.h"

namespace Orvex::Sharing {
namespace {}  // namespace

void SavePngShare::Bind() {
    platform::GameObject* root = GetGameObject();
    UI::FindNamedPart(root, _camera, "_camera");
    UI::FindNamedPart(root, _saveHolderOne, "_saveHolderOne");
    UI::FindNamedPart(root, _saveHolerTen, "_saveHolerTen");
    UI::FindNamedPart(root, _supportHolderOne, "_supportHolderOne");
    UI::FindNamedPart(root, _supportNameOne, "_supportNameOne");
    UI::FindNamedPart(root, _supportQualityOne, "_supportQualityOne");
    // The three lists grow by appending, so a second pass would enter the same slots again.
    if (!_supportHolderTen.empty())
        return;
    platform::GameObject* ten = _saveHolerTen.Get();
    // Slots are counted up from Slot0 to the first missing name; a gap ends the search, so Slot0,
    // Slot1, Slot3 would give two.
    for (int i = 0; ten != nullptr; ++i) {
        platform::GameObject* slot = ten->Find("Slot" + std::to_string(i));
        if (slot == nullptr)
            break;
        _supportHolderTen.emplace_back(slot->Find("Holder"));
        platform::GameObject* name = slot->Find("Name");
        // A missing label still adds an empty entry, as a missing badge does below, which keeps
        // index i on the same slot in all three lists.
        _supportNameTen.emplace_back(name ? name->GetComponent<platform::ui::UiLabel>() : nullptr);
        platform::GameObject* quality = slot->Find("Quality");
        _supportQualityTen.emplace_back(quality ? quality->GetComponent<platform::ui::UiSprite>()
                                                : nullptr);
    }
}

// Throws without a table. The lookups sit in the comparison, so a list of one id comes back
// without being looked up.
std::vector<std::uint32_t> SavePngShare::ByQuality(std::vector<std::uint32_t> ids) {
    const auto table = Config::SupportTable::Instance();
    if (!table)
        throw std::runtime_error("no supporter table");
    std::stable_sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) {
        return Config::SupportTable::GetQuality(table->GetSupporterConfigById(a)) >
               Config::SupportTable::GetQuality(table->GetSupporterConfigById(b));
    });
    return ids;
}

platform::Routine SavePngShare::ShowAndSaveOne(std::filesystem::path folder, std::string name,
                                               std::uint32_t id) {
    Bind();
    // Cleared before the early exit below, or the success of an earlier picture would be reported
    // for this one.
    _saved = false;
    UI::Show(_saveHolderOne, true);
    UI::Show(_saveHolerTen, false);
    _renderTexture1 = platform::RenderTexture::Create(OneWidth, OneHeight, 0);
    auto ok = std::make_shared<bool>(false);
    co_await ShowSupportOne(id, _supportNameOne, _supportHolderOne, _supportQualityOne, 5, ok);
    if (!*ok)
        co_return;
    co_await RenderAndSave(std::move(folder), std::move(name));
}

platform::Routine SavePngShare::ShowAndSaveTen(std::filesystem::path folder, std::string name,
                                               std::vector<std::uint32_t> ids) {
    Bind();
    _saved = false;
    UI::Show(_saveHolderOne, false);
    UI::Show(_saveHolerTen, true);
    _renderTexture1 = platform::RenderTexture::Create(TenWidth, TenHeight, 0);
    try {
        ids = ByQuality(std::move(ids));
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("share picture: ") + e.what());
        co_return;
    }
    // The slots bound the loop: with 12 ids and 10 slots the last two, lowest in quality after the
    // sort, are left out.
    for (std::size_t i = 0; i < _supportHolderTen.size(); ++i) {
        // A draw with fewer supporters than positions leaves the rest out of the picture.
        platform::GameObject* holder = _supportHolderTen[i].Get();
        // The slot is the holder's parent; switching it hides the name and badge along with the
        // model.
        platform::Transform* parent =
            holder != nullptr ? holder->GetTransform()->Parent() : nullptr;
        platform::GameObject* slot = parent != nullptr ? parent->GetGameObject() : nullptr;
        if (i >= ids.size()) {
            if (slot != nullptr)
                slot->SetActive(false);
            continue;
        }
        // An earlier picture with fewer supporters may have switched this slot off.
        if (slot != nullptr)
            slot->SetActive(true);
        auto ok = std::make_shared<bool>(false);
        // Depth falls from 10 at slot 0 to 1 at slot 9, which puts the higher quality in front
        // where neighbours overlap.
        co_await ShowSupportOne(ids[i], _supportNameTen[i], _supportHolderTen[i],
                                _supportQualityTen[i], 10 - static_cast<int>(i), ok);
        if (!*ok)
            co_return;
    }
    co_await RenderAndSave(std::move(folder), std::move(name));
}

// Takes its arguments by value because it is suspended while the model loads. The flag turns true
// only at the last step, so an early exit counts as failure.
platform::Routine SavePngShare::ShowSupportOne(
    std::uint32_t id, platform::WeakRef<platform::ui::UiLabel> label,
    platform::WeakRef<platform::GameObject> holder,
    platform::WeakRef<platform::ui::UiSprite> qualitySprite, int depth, std::shared_ptr<bool> ok) {
    const auto table = Config::SupportTable::Instance();
    const Config::OneSupporter* row = nullptr;
    try {
        if (!table)
            throw std::runtime_error("no supporter table");
        row = &table->GetSupporterConfigById(id);
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("share picture: ") + e.what());
        co_return;
    }
    if (auto* l = label.Get())
        l->SetText(table->GetName(*row));
    struct Load {
        bool done = false;
        std::shared_ptr<platform::Prefab> prefab;
    };
    // Shared with both callbacks, so that they write to live memory even if this routine has gone.
    auto load = std::make_shared<Load>();
    const std::string path =
        std::string(Draw::DrawResources::ModelFolder) + Config::SupportTable::GetDrawAni(*row);
    auto sub = Flint::ReactiveResourceLoader::LoadResObservable<platform::Prefab>(this, path)
                   .Subscribe(
                       [load](const std::shared_ptr<platform::Prefab>& prefab) {
                           load->prefab = prefab;
                           load->done = true;
                       },
                       [load, path](std::exception_ptr) {
                           Flint::FlintLog::LogError("share picture: no model " + path);
                           // A failed load must end the wait too; the prefab left null marks the
                           // failure.
                           load->done = true;
                       });
    while (!load->done)
        co_await platform::NextFrame{};
    sub.Dispose();
    // Looked up only after the wait, during which the holder may have been destroyed.
    platform::GameObject* target = holder.Get();
    if (!load->prefab || target == nullptr)
        co_return;
    Draw::DrawResources::EmptyHolder(target);
    if (platform::GameObject* copy = Draw::DrawResources::PlaceModel(*load->prefab, target)) {
        copy->GetTransform()->SetLocalPosition({0, 0, 0});
        copy->GetTransform()->SetLocalScale({1, 1, 1});
        if (auto* anchor = copy->GetComponent<Supporters::SupporterAnchor>())
            if (platform::Transform* sprite = anchor->ShowSprite())
                if (auto* drawing =
                        sprite->GetGameObject()->GetComponent<platform::ui::Ui2DSprite>())
                    drawing->SetDepth(depth);
    }
    if (auto* q = qualitySprite.Get()) {
        q->SetSpriteName("quality_" + std::to_string(Config::SupportTable::GetQuality(*row)));
        q->MakePixelPerfect();
    }
    *ok = true;
}

platform::Routine SavePngShare::RenderAndSave(std::filesystem::path folder, std::string name) {
    // A local reference keeps the texture alive over the wait, even if another call replaces the
    // member.
    auto texture = _renderTexture1;
    if (auto* camera = _camera.Get())
        camera->SetTargetTexture(texture);
    co_await platform::NextFrame{};
    // Looked up again after the frame's wait. The layout's camera is built disabled, so the
    // drawing is asked for by hand, and the target is detached afterwards.
    if (auto* camera = _camera.Get()) {
        camera->Render();
        camera->SetTargetTexture(nullptr);
    }
    _saved = SaveRenderTextureToPNG(*texture, folder, name);
}

bool SavePngShare::SaveRenderTextureToPNG(platform::RenderTexture& rt,
                                          const std::filesystem::path& folder,
                                          const std::string& name) {
    // An existing folder is no error for create_directories; a failure in making the folder,
    // encoding or writing ends in the one handler below.
    try {
        std::filesystem::create_directories(folder);
        platform::Files::WriteAllBytes(folder / (name + ".png"), rt.EncodeToPNG());
        return true;
    } catch (const std::exception& e) {
        Flint::FlintLog::LogError(std::string("share picture not written: ") + e.what());
        return false;
    }
}

}  // namespace Orvex::Sharing
