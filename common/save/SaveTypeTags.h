#pragma once
// The type tags of the save files ("$type", the first member of every object
// that stands for an object of the program), fixed once; files already on
// players' devices depend on them:
//
//   a class           its namespace-qualified name with dots, ", ", its module:
//                     "QuillonCommon.UserProfile.UserData, QuillonCommon"
//   the module        "QuillonCommon" for classes in the QuillonCommon namespace
//                     (the common library), "CupToss" for the game's own
//   a dictionary      "QuillonCommon.Common.Types.SerializableDictionary`2[[K],[V]], QuillonCommon"
//                     (`3[[K],[V],[S]] with a storage type), each argument its tag
//   built-in types    "string, std", "bool, std", "int32, std", "int64, std",
//                     "float, std", "double, std"; plain values carry no tag
//                     themselves, these only name dictionary arguments
//
// The qualified name also names the class in the save container's errors.
#include <string>

#include "engine/di/TypeName.h"

namespace QuillonCommon::SaveSystem {

inline constexpr const char* kTypeTagMember = "$type";
inline constexpr const char* kCommonModule = "QuillonCommon";
inline constexpr const char* kGameModule = "CupToss";

// "QuillonCommon.UserProfile.UserData" for QuillonCommon::UserProfile::UserData.
std::string DottedName(const std::string& cppName);
// "UserData": the last part of a dotted name.
std::string SimpleName(const std::string& dottedName);
// The class tag of a dotted name, with the module its namespace belongs to.
std::string ClassTag(const std::string& dottedName);

template <class T>
const std::string& QualifiedName() {
    static const std::string name = DottedName(engine::di::TypeName<T>());
    return name;
}

template <class T>
const std::string& ClassTagOf() {
    static const std::string tag = ClassTag(QualifiedName<T>());
    return tag;
}

}  // namespace QuillonCommon::SaveSystem
