// The boat shop's carousel screen: builds one carousel entry per catalogue boat, and for the boat
// on show sets the name plate, the background, the shop buttons, the arrows (hidden at the ends)
// and plays the boat's music track as a preview.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/flow/ui_button.h"

namespace sw {

template <class T>
class TypeBuilder;
class ShopElementsSO;
class ScrollView;
class ShopButtonManager;

class SimpleScroll : public Component {
public:
    static void describe(TypeBuilder<SimpleScroll>& t);

    ShopElementsSO* shopElementsSo = nullptr;
    Handle<GameObject> visual; // the boat-detail panel
    Handle<ScrollView> scrollView;
    Handle<UIButton> prevCellButton;
    Handle<UIButton> nextCellButton;
    Handle<Image> boatNameSprite;
    Handle<Image> boatBGSprite;
    Handle<ShopButtonManager> shopButtonManager;
    // Raised once the carousel has its entries (end of the first frame).
    Event<> OnShopScrollInitialized;

    void onFirstFrame() override;

    // Shows the panel, selects `index` and jumps the carousel there.
    void openBoatDetail(int index);
    void closeBoatDetail();
    void onSelectionChanged(int index);
};

} // namespace sw
