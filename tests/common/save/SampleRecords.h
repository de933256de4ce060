#pragma once
// Small records that use every kind of saved member, for the save tests.
#include <cstdint>
#include <string>

#include "common/SerializableDictionary.h"
#include "common/save/SaveableBase.h"

namespace SaveSamples {

using QuillonCommon::SaveSystem::SaveFields;
using QuillonCommon::SaveSystem::SaveRecord;

// A record-like value held in a dictionary.
struct Score {
    int points = 0;
    std::string by;
    static void SavedMembers(SaveFields<Score>& f) {
        f.Add("points", &Score::points).Add("by", &Score::by);
    }
};

// The storage objects of a dictionary whose asset form keeps values boxed.
struct CountStorage : QuillonCommon::Common::Types::SerializableDictionaryStorage<int64_t> {};

class Sample : public SaveRecord<Sample> {
public:
    bool Flag = false;
    int Count = 0;
    int64_t Big = 0;
    double Ratio = 0;
    std::string Text;
    QuillonCommon::Common::Types::SerializableDictionary<int, Score> Scores;

    void InitDefaultData() override {
        Count = 7;
        Text = "fresh";
    }

    template <class T>
    static void SavedMembers(SaveFields<T>& f) {
        f.Add("Flag", &Sample::Flag)
            .Add("Count", &Sample::Count)
            .Add("Big", &Sample::Big)
            .Add("Ratio", &Sample::Ratio)
            .Add("Text", &Sample::Text)
            .Add("Scores", &Sample::Scores);
    }
};

class DerivedSample final : public SaveRecord<DerivedSample, Sample> {
public:
    int Extra = 0;
    static void SavedMembers(SaveFields<DerivedSample>& f) {
        Sample::SavedMembers(f);
        f.Add("Extra", &DerivedSample::Extra);
    }
};

class Unrelated final : public SaveRecord<Unrelated> {
public:
    int Count = 0;
    static void SavedMembers(SaveFields<Unrelated>& f) { f.Add("Count", &Unrelated::Count); }
};

}  // namespace SaveSamples
