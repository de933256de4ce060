/*
 * Builds tags by plain text work on class names: C++ qualifiers become dots, and the leading
 * namespace picks the module.
 */
#include "common/save/SaveTypeTags.h"

namespace QuillonCommon::SaveSystem {

std::string DottedName(const std::string& cppName) {
    std::string out;
    out.reserve(cppName.size());
    for (size_t i = 0; i < cppName.size(); ++i) {
        if (cppName.compare(i, 2, "::") == 0) {
            out += '.';
            // Skips the second colon; the loop's own increment passes the first.
            ++i;
        } else {
            out += cppName[i];
        }
    }
    return out;
}

std::string SimpleName(const std::string& dottedName) {
    const size_t dot = dottedName.rfind('.');
    return dot == std::string::npos ? dottedName : dottedName.substr(dot + 1);
}

std::string ClassTag(const std::string& dottedName) {
    // The trailing dot keeps a namespace that merely begins with the same letters out of the
    // common module.
    const std::string common = std::string(kCommonModule) + ".";
    const bool inCommon = dottedName.starts_with(common);
    return dottedName + ", " + (inCommon ? kCommonModule : kGameModule);
}

}  // namespace QuillonCommon::SaveSystem
