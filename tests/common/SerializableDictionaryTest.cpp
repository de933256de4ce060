/*
 * Checks a dictionary that can be turned into two parallel arrays, m_Keys and m_Values, and
 * rebuilt from them. OnBeforeSerialize fills the arrays from the entries, and OnAfterDeserialize
 * replaces the entries from the arrays when they pair up. Between those calls the entries are what
 * lookups and enumeration use, and the arrays are optionals that may be absent. Value types can
 * also go through a storage wrapper, which the last test covers.
 */
#include "common/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using QuillonCommon::Common::Types::SerializableDictionary;
using QuillonCommon::Common::Types::SerializableDictionaryStorage;

namespace {

struct Point {
    int x = 0, y = 0;
};
// Wraps a Point in its data member; given as the third template argument, it becomes the element
// type of m_Values.
struct PointStorage : SerializableDictionaryStorage<Point> {};

using Entries = std::vector<std::pair<int, int>>;

// Keeps the order of enumeration, so comparing the result checks order as well as content.
Entries EntriesOf(const SerializableDictionary<int, int>& d) {
    return Entries(d.begin(), d.end());
}

}  // namespace

TEST(SerializableDictionaryTest, WorksAsADictionaryOverItsEntries) {
    SerializableDictionary<std::string, int> d;
    d.Add("coins", 5);
    // A refused Add changes nothing: "coins" is still 5 on the next line, whereas operator[] below
    // overwrites "keys" from 2 to 3.
    EXPECT_THROW(d.Add("coins", 7), std::invalid_argument);
    EXPECT_EQ(d.at("coins"), 5);
    EXPECT_THROW((void)d.at("keys"), std::out_of_range);
    d["keys"] = 2;
    d["keys"] = 3;
    EXPECT_EQ(d.Count(), 2u);
    int value = -1;
    EXPECT_TRUE(d.TryGetValue("keys", value));
    EXPECT_EQ(value, 3);
    // A failed lookup leaves the output argument alone, so value keeps the 3 from the lookup
    // before.
    EXPECT_FALSE(d.TryGetValue("gems", value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(d.Keys(), (std::vector<std::string>{"coins", "keys"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{5, 3}));
    EXPECT_TRUE(d.Remove("coins"));
    EXPECT_FALSE(d.Remove("coins"));
    EXPECT_FALSE(d.ContainsKey("coins"));
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializableDictionaryTest, CopiesAreIndependentAndCopyFromReplacesEveryEntry) {
    SerializableDictionary<int, int> d;
    d[1] = 10;
    SerializableDictionary<int, int> copy(d);
    copy[2] = 20;
    EXPECT_EQ(EntriesOf(d), (Entries{{1, 10}}));

    // The source may be a plain map as well as another dictionary. Key 1 is missing afterwards, so
    // the old entries are replaced and not merged.
    d.CopyFrom(std::map<int, int>{{3, 30}, {4, 40}});
    EXPECT_EQ(EntriesOf(d), (Entries{{3, 30}, {4, 40}}));
    d.CopyFrom(copy);
    EXPECT_EQ(EntriesOf(d), (Entries{{1, 10}, {2, 20}}));
}

TEST(SerializableDictionaryTest, BeforeSerializeFillsBothArraysInEnumerationOrder) {
    SerializableDictionary<int, int> d;
    // Inserted as 7 then 5 but written as 5 then 7: the arrays follow key order, not insertion
    // order, and each value stays at its key's index.
    d[7] = 70;
    d[5] = 50;
    EXPECT_FALSE(d.m_Keys.has_value());
    d.OnBeforeSerialize();
    ASSERT_TRUE(d.m_Keys && d.m_Values);
    EXPECT_EQ(*d.m_Keys, (std::vector<int>{5, 7}));
    EXPECT_EQ(*d.m_Values, (std::vector<int>{50, 70}));
    // A second call rebuilds the arrays; appending would give four keys.
    d.OnBeforeSerialize();
    EXPECT_EQ(d.m_Keys->size(), 2u);
}

TEST(SerializableDictionaryTest, AfterDeserializeTakesPairedArraysAndIgnoresOthers) {
    struct Case {
        const char* name;
        std::optional<std::vector<int>> keys, values;
        Entries expected;
        bool arraysDropped;
    };
    const Case cases[] = {
        {"paired", std::vector{1, 2}, std::vector{10, 20}, {{1, 10}, {2, 20}}, true},
        {"a repeated key keeps its last value",
         std::vector{5, 5},
         std::vector{1, 2},
         {{5, 2}},
         true},
        {"empty arrays empty it", std::vector<int>{}, std::vector<int>{}, {}, true},
        {"three keys, two values", std::vector{1, 2, 3}, std::vector{10, 20}, {{9, 90}}, false},
        {"no keys", std::nullopt, std::vector{10}, {{9, 90}}, false},
        {"no values", std::vector{1}, std::nullopt, {{9, 90}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerializableDictionary<int, int> d;
        // This entry shows whether the arrays were taken: it vanishes when they pair up, even if
        // both are empty, and survives when one is absent or the lengths differ.
        d[9] = 90;
        d.m_Keys = c.keys;
        d.m_Values = c.values;
        d.OnAfterDeserialize();
        EXPECT_EQ(EntriesOf(d), c.expected);
        // True only when both arrays are gone. In the cases with one array absent from the start,
        // false therefore means that the other was kept.
        EXPECT_EQ(!d.m_Keys && !d.m_Values, c.arraysDropped);
    }
}

TEST(SerializableDictionaryTest, StorageValuesRoundTripThroughTheirStorageObjects) {
    SerializableDictionary<int, Point, PointStorage> d;
    d[1] = Point{3, 4};
    d.OnBeforeSerialize();
    ASSERT_EQ(d.m_Values->size(), 1u);
    EXPECT_EQ((*d.m_Values)[0].data.y, 4);

    (*d.m_Values)[0].data.x = 8;
    // x was changed to 8 in the stored array only, so reading 8 from the dictionary proves that
    // the values are rebuilt from their storage objects.
    d.OnAfterDeserialize();
    EXPECT_EQ(d.at(1).x, 8);
    EXPECT_FALSE(d.m_Values.has_value());
}
