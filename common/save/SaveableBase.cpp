#include "common/save/SaveableBase.h"

namespace QuillonCommon::SaveSystem {

std::string SaveableBase::SerializeData() const {
    // Invalid UTF-8 in a text would make the writer throw; it is kept as U+FFFD instead.
    return WriteSaved().dump(2, ' ', false, SavedJson::error_handler_t::replace) + "\n";
}

}  // namespace QuillonCommon::SaveSystem
