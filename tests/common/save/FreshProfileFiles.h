#pragma once
// The profile records' files as a first start writes them, byte for byte.
namespace testing_support {

constexpr const char* kFreshUserData = R"({
  "$type": "QuillonCommon.UserProfile.UserData, QuillonCommon",
  "Name": "Player",
  "SkinId": "default_skin",
  "Level": 0
}
)";

constexpr const char* kFreshInventory = R"({
  "$type": "QuillonCommon.UserProfile.UserInventory, QuillonCommon",
  "_inventoryItems": {
    "$type": "QuillonCommon.Common.Types.SerializableDictionary`2[[string, std],[int32, std]], QuillonCommon"
  }
}
)";

}  // namespace testing_support
