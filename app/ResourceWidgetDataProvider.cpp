/*
 * Supplies a resource widget with its icon and count, then keeps the count current. GetWidgetData
 * chooses the resource, and each later wallet update reads that resource's count again and raises
 * UpdateResource. HudModel owns a provider and repeats its event as its own.
 */
#include "app/ResourceWidgetDataProvider.h"

#include <algorithm>
#include <cctype>

namespace UI::Providers {

ResourceWidgetDataProvider::ResourceWidgetDataProvider(
    const Core::Atlases::SpriteAtlasesContainer& spriteAtlasesContainer,
    QuillonCommon::UserProfile::BaseUserProfileModel& userProfileModel)
    : spriteAtlasesContainer(spriteAtlasesContainer), userProfileModel(userProfileModel) {
    userProfileModel.OnWalletUpdated.Subscribe(this, &ResourceWidgetDataProvider::OnWalletUpdated);
}

// The wallet outlives its providers here, and a raise must never reach a freed one.
ResourceWidgetDataProvider::~ResourceWidgetDataProvider() {
    userProfileModel.OnWalletUpdated.Unsubscribe(this,
                                                 &ResourceWidgetDataProvider::OnWalletUpdated);
}

Widget::ResourceWidgetData ResourceWidgetDataProvider::GetWidgetData(const std::string& resource) {
    // Remembered for OnWalletUpdated; asking for another resource redirects the later updates to
    // it.
    currentResource = resource;
    std::string icon = resource + "_icon";
    // "Coins" becomes "coins_icon". The unsigned char parameter matters, since tolower is
    // undefined for negative character values.
    std::transform(icon.begin(), icon.end(), icon.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return {spriteAtlasesContainer.GetSprite(icon),
            userProfileModel.GetCurrencyCount(currentResource)};
}

void ResourceWidgetDataProvider::OnWalletUpdated() {
    // The wallet's event does not say which currency changed, so this is raised even when the
    // count is the same.
    UpdateResource(userProfileModel.GetCurrencyCount(currentResource));
}

}  // namespace UI::Providers

namespace UI::Hud {

HudModel::HudModel(std::unique_ptr<Providers::ResourceWidgetDataProvider> provider)
    : _resourceWidgetDataProvider(std::move(provider)) {
    // The provider is used at once, so it must not be null.
    _resourceWidgetDataProvider->UpdateResource.Subscribe(this, &HudModel::OnUpdateResource);
}

Widget::ResourceWidgetData HudModel::GetWidgetData() {
    return _resourceWidgetDataProvider->GetWidgetData(CURRENCY);
}

void HudModel::OnUpdateResource(int newValue) {
    UpdateResource(newValue);
}

}  // namespace UI::Hud
