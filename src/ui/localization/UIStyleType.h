// The named text looks of the menus; 0 and any value outside 1 to 14 name none.
#pragma once

namespace Orvex::UI {

enum class UIStyleType {
    GeneralTitle = 1,
    TextDescription = 2,
    TabUnselected = 3,
    TabSelected = 4,
    BigButton = 5,
    BottomBarUnselected = 6,
    BottomBarSelected = 7,
    BigTitle = 8,
    NormalButtonText = 9,
    NormalButtonNumber = 10,
    GrayButtonLabel = 11,
    TextDescriptionDark = 12,
    TextAttributeDark = 13,
    TextAttributeLight = 14,
};

}  // namespace Orvex::UI
