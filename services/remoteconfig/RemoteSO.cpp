#include "services/remoteconfig/RemoteSO.h"

#include "engine/platform/RemoteSettingsSource.h"

namespace Integration::Scripts::RemoteConfig {

void RemoteSO::Init(engine::RemoteSettingsSource& source, std::weak_ptr<RemoteSO> self) {
    if (!_propertyMetas) {
        RemoteFields fields;
        DeclareRemoteFields(fields);
        _propertyMetas = fields.Take();
        source_ = &source;
        // Either may go first at shutdown; a copy that has gone is skipped.
        source.OnUpdated.Subscribe([self = std::move(self)] {
            if (const auto alive = self.lock()) alive->UpdateFields();
        });
    }
    UpdateFields();
}

void RemoteSO::UpdateFields() {
    const engine::RemoteSettingsSource& source = *source_;
    for (const RemotePropertyMeta& meta : *_propertyMetas) {
        if (!source.HasKey(meta.name)) continue;
        // The field's own value is the fallback, so a value of the wrong type changes nothing.
        std::visit(
            [&](auto* field) {
                using F = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<F, std::string>)
                    *field = source.GetString(meta.name, *field);
                else if constexpr (std::is_same_v<F, int>)
                    *field = source.GetInt(meta.name, *field);
                else if constexpr (std::is_same_v<F, float>)
                    *field = source.GetFloat(meta.name, *field);
                else
                    *field = source.GetBool(meta.name, *field);
            },
            meta.info);
    }
    OnUpdatedCalled();
    OnUpdated();
}

}  // namespace Integration::Scripts::RemoteConfig
