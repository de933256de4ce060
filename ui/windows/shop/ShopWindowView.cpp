/*
 * Builds the shop window in code and keeps it in step with a shop and a profile while it is open.
 * Create makes the objects once; Show binds them to a shop, a profile and a new ShopSelection, and
 * Hide undoes that. Slot taps and the unlock buttons go to the selection, whose OnSelected event
 * moves the frame and the preview, while showroom and wallet events refill the slots. A non-null
 * _shop marks the window as open, and FillSlots and DrawCoins need the pointers that Show sets.
 */
#include "ui/windows/shop/ShopWindowView.h"

#include <stdexcept>

#include "common/profile/Currencies.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Paint.h"
#include "ui/style/Palette.h"
#include "ui/style/UiStyle.h"

namespace UI::Windows::Shop {

using QuillonCommon::Shop::IShopItem;
using UI::Style::ButtonKind;
using UI::Style::UiStyle;
namespace Palette = UI::Style::Palette;
namespace paint = engine::ui::paint;

namespace {

constexpr glm::vec2 kPanelSize{500.0f, 700.0f};
constexpr float kSlot = 88.0f;
// The step leaves 6 units between slots: five columns take 4 * 94 + 88 = 464 of the panel's 500
// units.
constexpr float kSlotStep = 94.0f;
constexpr int kColumns = 5;
constexpr glm::vec4 kSlotFace = Style::Hex(0xEFE3C6);
constexpr glm::vec4 kLockShade = Style::Hex(0x1F2A44, 0.45f);
constexpr glm::vec4 kOwnedGreen = Style::Hex(0x1E6B34);

engine::ui::Image& Picture(engine::ui::RectTransform& rect, engine::ui::Sprite sprite,
                           glm::vec4 color, bool sliced = false) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    image.sprite = std::move(sprite);
    image.type = sliced ? engine::ui::ImageType::Sliced : engine::ui::ImageType::Simple;
    image.color = color;
    // Pictures let taps through to the slot's face; otherwise the lock or the price chip would
    // catch them.
    image.raycastTarget = false;
    return image;
}

// Wraps an image painted in code as a sprite. The border is the margin that a sliced picture keeps
// unstretched; the zero default suits pictures drawn whole. At two pixels per unit, a 96-pixel
// image counts as 48 units.
engine::ui::Sprite Drawn(std::string name, engine::render::Image image, glm::vec4 border = {}) {
    engine::ui::Sprite sprite = engine::ui::Sprite::FromImage(
        std::move(name), std::make_shared<engine::render::Image>(std::move(image)));
    sprite.border = border;
    sprite.pixelsPerUnit = 2.0f;
    return sprite;
}

// A padlock: a ring for the shackle, half hidden by the rounded body.
engine::render::Image Padlock(int size) {
    engine::render::Image image = paint::Blank(size, size);
    const float s = static_cast<float>(size);
    paint::StrokeCircle(image, {s * 0.5f, s * 0.4f}, s * 0.22f, s * 0.09f, glm::vec4(1.0f));
    // Painted second so that it covers the ring's lower half. At size 64 the ring's centre is at y
    // = 25.6 and the body starts at about 26.9, which leaves the upper arc in view.
    paint::FillRoundedRect(image, {s * 0.18f, s * 0.42f, s * 0.64f, s * 0.5f}, s * 0.1f,
                           glm::vec4(1.0f));
    return image;
}

engine::ui::Label& SmallLabel(engine::ui::RectTransform& rect, float size) {
    auto& label = rect.gameObject().AddComponent<engine::ui::Label>();
    label.fontSize = size;
    label.fontStyle = engine::ui::FontStyle::Bold;
    label.color = Palette::LightText;
    // The outline grows with the text: size 20 gives about 1.67.
    label.outlineWidth = size / 12.0f;
    label.outlineColor = Palette::NumberOutline;
    label.raycastTarget = false;
    return label;
}

// Builds one slot and stores in its element the parts that Draw and Select switch later. The atlas
// must hold kChipSprite, because the result of Find is dereferenced at once. The slot is not ready
// to show a good yet: Create still sets lookOf, and FillSlots supplies the good.
ShopListElement& BuildSlot(engine::ui::RectTransform& grid, const UiStyle& style, int index,
                           const engine::ui::Sprite& frameSprite,
                           const engine::ui::Sprite& lockSprite,
                           const engine::ui::Sprite& checkSprite) {
    const int column = index % kColumns, row = index / kColumns;
    // Columns are centred on the grid and rows go downwards. Index 0 lands at (-188, 0); index 7
    // is column 2, row 1, so it lands at ((2 - 2) * 94, -94) = (0, -94).
    const glm::vec2 at{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSlotStep,
                       -static_cast<float>(row) * kSlotStep};
    engine::ui::RectTransform& slot =
        UiStyle::Centred(grid, "ShopSlot" + std::to_string(index + 1), {kSlot, kSlot}, at);
    // The face takes the taps for the slot.
    auto& face = slot.gameObject().AddComponent<engine::ui::Image>();
    face.sprite = *style.Atlas().Find(UiStyle::kChipSprite);
    face.type = engine::ui::ImageType::Sliced;
    face.color = kSlotFace;
    auto& element = slot.gameObject().AddComponent<ShopListElement>();

    engine::ui::RectTransform& icon =
        UiStyle::Centred(slot, "ItemIcon", {60.0f, 60.0f}, {0.0f, 6.0f});
    auto& ball = icon.gameObject().AddComponent<BallSkinGraphic>();
    // The small balls stand still; the preview ball keeps the default speed of BallSkinGraphic.
    ball.turnSpeed = 0.0f;
    ball.raycastTarget = false;
    element.ItemIcon = ball;

    engine::ui::RectTransform& lock =
        UiStyle::Centred(slot, "LockState", {kSlot, kSlot}, {0.0f, 0.0f});
    Picture(lock, *style.Atlas().Find(UiStyle::kChipSprite), kLockShade, true);
    engine::ui::RectTransform& padlock =
        UiStyle::Centred(lock, "Padlock", {30.0f, 30.0f}, {28.0f, 28.0f});
    Picture(padlock, lockSprite, Palette::LightText);
    element.LockState = lock.gameObject();

    // Takes the same corner as the padlock, (28, 28). Draw shows either the lock or this mark, so
    // the two do not meet on a drawn slot.
    engine::ui::RectTransform& owned =
        UiStyle::Centred(slot, "OwnedMark", {30.0f, 30.0f}, {28.0f, 28.0f});
    Picture(owned, *style.Atlas().Find(UiStyle::kChipSprite), kOwnedGreen, true);
    engine::ui::RectTransform& check =
        UiStyle::Centred(owned, "Check", {22.0f, 22.0f}, {0.0f, 0.0f});
    Picture(check, checkSprite, Palette::LightText);
    element.OwnedMark = owned.gameObject();

    engine::ui::RectTransform& price =
        UiStyle::Centred(slot, "PriceHolder", {80.0f, 28.0f}, {0.0f, -32.0f});
    Picture(price, *style.Atlas().Find(UiStyle::kChipSprite), Palette::Chip, true);
    engine::ui::Image& coin = style.CoinIcon(price, "Coin", 22.0f);
    coin.gameObject().GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
        {-26.0f, 0.0f});
    engine::ui::RectTransform& cost =
        UiStyle::Centred(price, "Cost", {52.0f, 28.0f}, {10.0f, 0.0f});
    element.Cost = SmallLabel(cost, 20.0f);
    element.PriceHolder = price.gameObject();

    engine::ui::RectTransform& frame =
        UiStyle::Centred(slot, "Selection", {kSlot + 8, kSlot + 8}, {0, 0});
    element.Selection = Picture(frame, frameSprite, Palette::Ribbon, true);
    frame.gameObject().SetActive(false);
    return element;
}

}  // namespace

ShopWindowView& ShopWindowView::Create(engine::ui::RectTransform& parent, const UiStyle& style,
                                       ShopListElement::LookOf lookOf) {
    engine::Scene::BuildScope hold(parent.gameObject().scene());
    engine::ui::RectTransform& root = style.WindowRoot(parent, kObjectName, true);
    auto& view = root.gameObject().AddComponent<ShopWindowView>();
    engine::ui::RectTransform& panel = style.Panel(root, "Panel", kPanelSize);
    style.Title(panel, "Title", "Shop");

    engine::ui::RectTransform& preview =
        UiStyle::Centred(panel, "Preview", {170.0f, 170.0f}, {-115, 165});
    auto& drawer = preview.gameObject().AddComponent<ShopItemPreviewDrawer>();
    drawer.Root = preview;
    drawer.lookOf = lookOf;
    view._itemPreviewDrawer = drawer;
    engine::ui::RectTransform& wallet =
        UiStyle::Centred(panel, "Wallet", {220.0f, 72.0f}, {115, 190});
    view.coinsText = style.Number(wallet, "ShopCoins", 0, {0.0f, 0.0f}, true);

    // The three sprites are drawn once and shared by the slots. The frame's 44-pixel borders leave
    // 96 - 88 = 8 pixels to stretch, so its corners of radius 36 keep their shape.
    const engine::ui::Sprite frame = Drawn(
        "SlotFrame",
        [] {
            engine::render::Image image = paint::Blank(96, 96);
            paint::StrokeRoundedRect(image, {3, 3, 90, 90}, 36.0f, 6.0f, glm::vec4(1.0f));
            return image;
        }(),
        glm::vec4(44.0f));
    const engine::ui::Sprite lock = Drawn("Padlock", Padlock(64));
    const engine::ui::Sprite check = Drawn("Check", paint::Check(48));
    // The grid has no size and serves as the origin for the slots. Ten slots make two rows,
    // centred at 30 and -64 in the panel; a third row would be at -158, on top of the buttons at
    // -160, so raising kSlots needs a new layout.
    engine::ui::RectTransform& grid = UiStyle::Centred(panel, "Slots", {0.0f, 0.0f}, {0.0f, 30.0f});
    for (int i = 0; i < kSlots; ++i) {
        ShopListElement& slot = BuildSlot(grid, style, i, frame, lock, check);
        // The slots and the preview drawer each hold their own copy of lookOf, so whatever it
        // captures must stay valid as long as they do.
        slot.lookOf = lookOf;
        view._shopItemViews.emplace_back(slot);
    }

    style.MakeButton(panel, kUnlockButton, "Unlock", ButtonKind::Primary, {220, 88}, {-118, -160})
        .onClick.Subscribe(&view, &ShopWindowView::OnUnlockClicked);
    style.MakeButton(panel, kRewardButton, "Free skin", ButtonKind::Primary, {220, 88}, {118, -160})
        .onClick.Subscribe(&view, &ShopWindowView::OnUnlockRandomWithReward);
    // The capture refers to the view component, not to a local of Create, so it stays valid after
    // the return for as long as the view lives.
    style.MakeButton(panel, kCloseButton, "Close", ButtonKind::Secondary, {220, 84}, {0, -262})
        .onClick.Subscribe([&view] { view.Close(); });
    root.gameObject().SetActive(false);
    hold.Wake();
    return view;
}

engine::ui::Button& ShopWindowView::CreateOpenButton(engine::ui::RectTransform& screen,
                                                     const UiStyle& style) {
    engine::ui::Button& button =
        style.MakeButton(screen, "ShopButton", "Shop", ButtonKind::Primary, {150.0f, 80.0f});
    auto* rect = button.gameObject().GetComponent<engine::ui::RectTransform>();
    // Anchors and pivot are all the bottom left corner, so the position below is the gap to the
    // screen's edges: the button covers 14 to 164 across and 14 to 94 up.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetAnchoredPosition({14.0f, 14.0f});
    return button;
}

void ShopWindowView::Show(QuillonCommon::Shop::IShop& shop,
                          QuillonCommon::UserProfile::BaseUserProfileModel& userProfileModel) {
    // A second Show without a Hide first closes the old session, which saves its choice and
    // removes its subscriptions before the pointers are replaced.
    if (_shop) Hide();
    _shop = &shop;
    _userProfileModel = &userProfileModel;
    shop.Open();
    selection_ = std::make_unique<QuillonCommon::Shop::ShopSelection>(shop, userProfileModel);
    // Subscribed before SelectCurrent, so that the first selection also reaches OnSelected and
    // gets its preview.
    selection_->OnSelected.Subscribe(this, &ShopWindowView::OnSelected);
    shop.OnShowroomUpdated().Subscribe(this, &ShopWindowView::ShowroomChanged);
    userProfileModel.OnWalletUpdated.Subscribe(this, &ShopWindowView::WalletChanged);
    try {
        selection_->SelectCurrent();
    } catch (const std::logic_error& e) {
        // A saved item the shop no longer sells: the window opens with nothing selected
        // rather than never, and the player picks a skin again.
        engine::Log::Error("The shop selects nothing: {}", e.what());
    }
    // Runs after the selection is made, because it reads the selected good to place the frame.
    FillSlots();
    DrawCoins();
    BaseWindowView::Show();
}

void ShopWindowView::Hide() {
    if (_shop) {
        const auto& selected = selection_->Selected();
        // The choice reaches the profile here, on closing. A locked good that was only previewed
        // leaves the current item as it was, and an unchanged choice is not written again.
        if (selected && !selected->IsLocked() &&
            selected->InventoryId() != _userProfileModel->CurrentItemId())
            _userProfileModel->SetCurrentItemId(selected->InventoryId());
        for (const auto& slot : _shopItemViews)
            if (ShopListElement* s = slot.Get())
                s->SelectItem.Unsubscribe(this, &ShopWindowView::SelectItem);
        _userProfileModel->OnWalletUpdated.Unsubscribe(this, &ShopWindowView::WalletChanged);
        _shop->OnShowroomUpdated().Unsubscribe(this, &ShopWindowView::ShowroomChanged);
        _shop->Close();
        // Destroys the selection while the shop and the profile it was built on are still bound.
        // The reference `selected` above must not be used past this point.
        selection_.reset();
        _shop = nullptr;
        _userProfileModel = nullptr;
        shownSelection_.clear();
    }
    // Outside the check on _shop, so hiding a window that is not open still clears the preview and
    // hides the base view.
    if (ShopItemPreviewDrawer* drawer = _itemPreviewDrawer.Get()) drawer->Invalidate();
    BaseWindowView::Hide();
}

// Unlike Hide, this writes no choice to the profile and leaves the slots and the preview alone.
void ShopWindowView::OnDestroy() {
    // The shop and the profile outlive the scene; they must not call into a destroyed window.
    if (!_shop) return;
    _userProfileModel->OnWalletUpdated.Unsubscribe(this, &ShopWindowView::WalletChanged);
    _shop->OnShowroomUpdated().Unsubscribe(this, &ShopWindowView::ShowroomChanged);
    _shop->Close();
    _shop = nullptr;
}

const std::shared_ptr<const IShopItem>& ShopWindowView::SelectedItem() const {
    // Gives the closed window something lasting to return by reference. While the window is open
    // the reference points into the selection, which Hide destroys, so a caller that needs the
    // good longer copies the pointer.
    static const std::shared_ptr<const IShopItem> none;
    return selection_ ? selection_->Selected() : none;
}

void ShopWindowView::OnUnlockClicked() {
    if (selection_) selection_->UnlockSelected();
}

void ShopWindowView::OnUnlockRandomWithReward() {
    if (selection_) selection_->UnlockRandomWithReward(engine::Random::Shared());
}

// Redraws the slots from the shop's present list, pairing slot i with good i. It runs on opening
// and again on showroom and wallet changes, so it has to be repeatable. Both _shop and selection_
// must be set.
void ShopWindowView::FillSlots() {
    const QuillonCommon::Shop::ShopItemList items = _shop->Items();
    const auto& selected = selection_->Selected();
    for (size_t i = 0; i < _shopItemViews.size(); ++i) {
        ShopListElement* slot = _shopItemViews[i].Get();
        if (!slot) continue;
        // Removed before it is added again below, so repeated refills leave one subscription per
        // slot and one tap selects once.
        slot->SelectItem.Unsubscribe(this, &ShopWindowView::SelectItem);
        // With 7 goods, slots 7 to 9 are switched off; with 12, the last two goods get no slot.
        if (i >= items.size()) {
            slot->gameObject().SetActive(false);
            continue;
        }
        const auto& item = items[i];
        // A balance equal to the price is enough: 100 coins pay for a good that costs 100.
        const bool affordable = _userProfileModel->GetCurrencyCount(item->CurrencyType()) >=
                                static_cast<int>(item->Cost());
        slot->Draw(item, affordable);
        // Follows Draw, which clears the frame. Goods are matched by id, not by pointer.
        slot->Select(selected && item->InventoryId() == selected->InventoryId());
        slot->SelectItem.Subscribe(this, &ShopWindowView::SelectItem);
        slot->gameObject().SetActive(true);
    }
    // Keeps the id in step with the frame just placed, so that OnSelected later clears the right
    // slot.
    shownSelection_ = selected ? selected->InventoryId() : std::string();
}

void ShopWindowView::SelectItem(std::shared_ptr<const IShopItem> item) {
    if (selection_) selection_->Select(std::move(item));
}

void ShopWindowView::OnSelected(const IShopItem& item) {
    // The old frame goes off before the new one comes on. When the same good is selected again
    // both lookups find one slot, and the reverse order would leave it unframed.
    if (ShopListElement* old = SlotOf(shownSelection_)) old->Select(false);
    if (ShopListElement* now = SlotOf(item.InventoryId())) now->Select(true);
    shownSelection_ = item.InventoryId();
    // The drawer keeps shared ownership of the good, so it gets the selection's pointer and not
    // the event's reference. A good without a slot gets no frame but is still previewed.
    if (ShopItemPreviewDrawer* drawer = _itemPreviewDrawer.Get())
        drawer->DrawPreview(selection_->Selected());
}

// Finds the slot by the good it last drew. An empty id means that nothing is selected, and null
// also comes back when no slot holds the good.
ShopListElement* ShopWindowView::SlotOf(const std::string& inventoryId) const {
    if (inventoryId.empty()) return nullptr;
    for (const auto& slot : _shopItemViews)
        if (ShopListElement* s = slot.Get())
            if (s->GetItem() && s->GetItem()->InventoryId() == inventoryId) return s;
    return nullptr;
}

void ShopWindowView::ShowroomChanged() {
    FillSlots();
    // Called after the refill, so an override finds the slots up to date.
    OnShowroomUpdated();
}

void ShopWindowView::WalletChanged() {
    // Prices turn bright or dim with the balance.
    FillSlots();
    DrawCoins();
    OnWalletUpdate();
}

// Reads the balance from the profile each time, so it may run only while one is bound.
void ShopWindowView::DrawCoins() {
    if (engine::ui::Label* coins = coinsText.Get())
        coins->text = std::to_string(
            _userProfileModel->GetCurrencyCount(QuillonCommon::UserProfile::Currencies::COINS));
}

}  // namespace UI::Windows::Shop
