#pragma once
// The tunable values of throwing, read from a settings asset and bound as an
// instance by the game's installer.
#include "engine/assets/FieldSet.h"
#include "engine/assets/Template.h"

namespace Gameplay {

struct GameSettings {
    engine::AssetPtr<engine::Template> ballPrefab;
    float BallReloadTime = 0.75f;
    float DestroyCupTime = 0.75f;
    float GameOverTimeout = 1.5f;
    float ThrowAngleCoefficient = 1.2f;
    float ReflectionAngleCoefficient = 1.2f;

    const engine::AssetPtr<engine::Template>& BallPrefab() const { return ballPrefab; }

    static void Fields(engine::FieldSet<GameSettings>& f) {
        using engine::ValueRange;
        f.Add("ballPrefab", &GameSettings::ballPrefab)
            .Add("BallReloadTime", &GameSettings::BallReloadTime, ValueRange{0.2, 2})
            .Add("DestroyCupTime", &GameSettings::DestroyCupTime, ValueRange{0, 3})
            .Add("GameOverTimeout", &GameSettings::GameOverTimeout, ValueRange{0, 3})
            .Add("ThrowAngleCoefficient", &GameSettings::ThrowAngleCoefficient, ValueRange{1, 1.5})
            .Add("ReflectionAngleCoefficient", &GameSettings::ReflectionAngleCoefficient,
                 ValueRange{1, 1.5});
    }
    // Every launcher makes balls from the prefab, so a file without one, or
    // one naming a template without a Ball, is rejected.
    void Validate(engine::FieldReader& reader) const;
};

}  // namespace Gameplay
