/*
 * Gathers the fuzz targets into one fixed table that pairs a name with its check function, for
 * callers to search or walk through.
 */
#include "tests/fuzz/targets/FuzzTargets.h"

#include <array>

namespace fuzz {

std::span<const NamedTarget> AllTargets() {
    // Static storage keeps the array alive after the return, since the span only points at it. Its
    // size is deduced from the entries listed.
    static constexpr std::array targets{
        NamedTarget{"crosspromo_config", &CrossPromoConfig},
        NamedTarget{"preferences", &PreferencesFile},
        NamedTarget{"progress", &StoredProgress},
        NamedTarget{"dotted_version", &DottedVersionText},
        NamedTarget{"command_line", &CommandLineArgs},
        NamedTarget{"script", &ScriptFile},
        NamedTarget{"geo_answer", &GeoAnswer},
        NamedTarget{"save_record", &SaveRecordFile},
        NamedTarget{"stage_template", &StageTemplate},
        NamedTarget{"remote_settings", &RemoteSettingsAnswer},
        NamedTarget{"settings", &SettingsFile},
        NamedTarget{"remote_answer", &RemoteAnswer},
        NamedTarget{"level", &LevelFile},
        NamedTarget{"level_list", &LevelListFile},
        NamedTarget{"scene_file", &SceneFile},
    };
    return targets;
}

}  // namespace fuzz
