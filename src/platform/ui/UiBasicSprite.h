// What sprites, textures and 2D sprites share: how a picture fills the widget (stretched, sliced into
// nine parts by its borders, tiled, or filled partly along a direction or around its centre), flips,
// and the geometry that results. The kinds supply the picture's texture coordinates and borders.
#pragma once

#include "platform/ui/UiWidget.h"

namespace platform::ui {

class UiBasicSprite : public UiWidget {
public:
    enum class Type { Simple, Sliced, Tiled, Filled, Advanced };
    enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    enum class Flip { Nothing, Horizontally, Vertically, Both };

    Type GetType() const { return type_; }
    void SetType(Type type);
    FillDirection GetFillDirection() const { return fillDirection_; }
    void SetFillDirection(FillDirection direction);
    // 0..1 of the picture shown by filled sprites.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Filled sprites fill from the other end (or counter-clockwise).
    bool Invert() const { return invert_; }
    void SetInvert(bool invert);
    Flip GetFlip() const { return flip_; }
    void SetFlip(Flip flip);

    int MinWidth() const override;
    int MinHeight() const override;

    // The geometry this fill makes of whatever picture the kind has now: over a picture that has
    // not loaded, the whole picture's coordinates (what a snapshot draws in the picture's stead).
    void FillPicture(UiGeometry& geometry) const;

protected:
    UiBasicSprite() = default;
    UiBasicSprite(const UiBasicSprite& other) = default;

    // Texture coordinates of the whole picture and of its inner (border-free) part, as
    // (left, bottom, right, top) in 0..1.
    virtual Vector4 OuterUv() const = 0;
    virtual Vector4 InnerUv() const { return OuterUv(); }
    // Size of one tile for tiled fills, pixels.
    virtual Vector2 TileSize() const { return LocalSize(); }

    // Whether the kind has its picture (an atlas sprite, a texture, a frame): without it the widget
    // fills nothing.
    virtual bool HasPicture() const { return true; }

    void OnFill(UiGeometry& geometry) final;
    // Filled sprites (bars and cool-down masks change every frame) keep their fill's inputs.
    bool DeferFill(bool& hasVertices) final;
    void FillDeferred(UiGeometry& geometry) const final;

private:
    // What a filled sprite's fill reads, as it stood when the fill was put off.
    struct FillInputs {
        Vector4 Rect;  // drawing dimensions
        Vector4 Uv;    // flipped outer coordinates
        Color Tint;
        float Amount = 1.0f;
        FillDirection Direction = FillDirection::Radial360;
        bool Invert = false;
    };

    void SimpleFill(UiGeometry& g, const Vector4& v, const Vector4& u, const Color& c) const;
    void SlicedFill(UiGeometry& g, const Vector4& v, const Color& c) const;
    void TiledFill(UiGeometry& g, const Vector4& v, const Color& c) const;
    static void FilledFill(UiGeometry& g, const FillInputs& in);
    FillInputs CurrentFillInputs(const Vector4& v, const Color& c) const;
    Vector4 Flipped(Vector4 uv) const;

    Type type_ = Type::Simple;
    FillDirection fillDirection_ = FillDirection::Radial360;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
    Flip flip_ = Flip::Nothing;
    FillInputs deferred_;  // valid while the widget's fill is pending
};

}  // namespace platform::ui
