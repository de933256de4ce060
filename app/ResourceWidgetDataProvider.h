#pragma once
// Reads one currency of the user's wallet for a resource widget: its count
// and its atlas icon ("<currency>_icon", lower-cased), and raises
// UpdateResource with the new count whenever the wallet changes. Transient:
// every widget's model gets its own, and each stays subscribed while it lives.
#include <memory>
#include <string>

#include "app/SpriteAtlasesContainer.h"
#include "common/profile/BaseUserProfileModel.h"
#include "engine/di/Inject.h"
#include "engine/events/Event.h"
#include "ui/screens/game/ResourceWidgetView.h"

namespace UI::Providers {

class ResourceWidgetDataProvider {
public:
    using Inject = engine::di::Inject<const Core::Atlases::SpriteAtlasesContainer&,
                                      QuillonCommon::UserProfile::BaseUserProfileModel&>;
    ResourceWidgetDataProvider(const Core::Atlases::SpriteAtlasesContainer& spriteAtlasesContainer,
                               QuillonCommon::UserProfile::BaseUserProfileModel& userProfileModel);
    ~ResourceWidgetDataProvider();
    ResourceWidgetDataProvider(const ResourceWidgetDataProvider&) = delete;
    ResourceWidgetDataProvider& operator=(const ResourceWidgetDataProvider&) = delete;

    engine::Event<int> UpdateResource;

    Widget::ResourceWidgetData GetWidgetData(const std::string& resource);

private:
    void OnWalletUpdated();

    const Core::Atlases::SpriteAtlasesContainer& spriteAtlasesContainer;
    QuillonCommon::UserProfile::BaseUserProfileModel& userProfileModel;
    std::string currentResource;
};

}  // namespace UI::Providers

namespace UI::Hud {

// The wallet-backed path for the HUD's resource widget: the coins.
class HudModel {
public:
    static constexpr const char* CURRENCY = "coins";
    using Inject = engine::di::Inject<std::unique_ptr<Providers::ResourceWidgetDataProvider>>;
    explicit HudModel(std::unique_ptr<Providers::ResourceWidgetDataProvider> provider);

    engine::Event<int> UpdateResource;

    Widget::ResourceWidgetData GetWidgetData();

private:
    void OnUpdateResource(int newValue);

    // Its own provider (transient), so it lives and stays subscribed as long as the model.
    std::unique_ptr<Providers::ResourceWidgetDataProvider> _resourceWidgetDataProvider;
};

}  // namespace UI::Hud
