#pragma once
// The base of settings objects whose fields start with their authored values
// and are overwritten by the remote-settings source's values of the same key
// whenever it has them. A derived class names its remote fields once in
// DeclareRemoteFields; only text, 32-bit integer, float and bool fields can
// carry a key.
//
//   struct MyConfig : RemoteSO {
//       bool enabled = true;
//       void DeclareRemoteFields(RemoteFields& f) override { f.Add("my_enabled", enabled); }
//   };
//   std::shared_ptr<MyConfig> live = authored->InitAndClone<MyConfig>(source);
//
// A remote value of the wrong type for its field leaves the field as it was
// (the source logs it). Main thread only, like the source's notification.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/events/Event.h"

namespace engine {
class RemoteSettingsSource;
}

namespace Integration::Scripts::RemoteConfig {

// One remote key and the field of this object it fills.
struct RemotePropertyMeta {
    std::string name;
    std::variant<std::string*, int*, float*, bool*> info;
};

class RemoteFields {
public:
    template <class F>
    void Add(std::string name, F& field) {
        metas_.push_back({std::move(name), &field});
    }
    std::vector<RemotePropertyMeta> Take() { return std::move(metas_); }

private:
    std::vector<RemotePropertyMeta> metas_;
};

class RemoteSO {
public:
    RemoteSO() = default;
    // A copy carries the field values only: it collects its own fields and
    // makes its own subscription when it is initialised.
    RemoteSO(const RemoteSO&) {}
    RemoteSO& operator=(const RemoteSO&) = delete;
    virtual ~RemoteSO() = default;

    // A copy of this authored object, initialised: its fields refreshed from
    // `source` and refreshed again at each of its update notifications while
    // the copy lives. This object is left as it is.
    template <class T>
    std::shared_ptr<T> InitAndClone(engine::RemoteSettingsSource& source) const {
        auto copy = std::make_shared<T>(static_cast<const T&>(*this));
        static_cast<RemoteSO&>(*copy).Init(source, copy);
        return copy;
    }

    engine::Event<> OnUpdated;

protected:
    virtual void DeclareRemoteFields(RemoteFields& fields) = 0;
    // After the fields were refreshed, before OnUpdated.
    virtual void OnUpdatedCalled() {}

private:
    // `self` is this object, so the subscription can tell when it has gone.
    void Init(engine::RemoteSettingsSource& source, std::weak_ptr<RemoteSO> self);
    void UpdateFields();

    engine::RemoteSettingsSource* source_ = nullptr;
    std::optional<std::vector<RemotePropertyMeta>> _propertyMetas;
};

}  // namespace Integration::Scripts::RemoteConfig
