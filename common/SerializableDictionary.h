#pragma once
// A dictionary that both asset serialisation and the JSON save files can hold.
//
//   SerializableDictionary<std::string, int> items;   // values stored as they are
//   items.Add("coins", 5);                             // throws when "coins" is there
//   items["keys"] = 2;                                 // inserts or replaces
//   int coins = items.at("coins");                     // throws when missing
//
//   SerializableDictionary<int, QuestData, QuestStorage> quests;  // values in storage objects
//
// The live entries are in one inner map, walked in key order so that files
// written from the same entries are the same bytes. Asset serialisation sees
// the entries as two parallel arrays, m_Keys and m_Values, which exist only
// between OnBeforeSerialize and the writer's end, or between the reader's
// start and OnAfterDeserialize; std::nullopt stands for an absent array.
//
// The family: SerializableDictionaryBase<> is the empty root (with the empty
// Storage and the inner Dictionary type), SerializableDictionaryBase<K, V, S>
// the working class, SerializableDictionary<K, V> and SerializableDictionary<K, V, S>
// the two concrete ones; S derives from SerializableDictionaryStorage<V>.
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace QuillonCommon::Common::Types {

template <class... T>
class SerializableDictionaryBase;

template <>
class SerializableDictionaryBase<> {
public:
    // The root of the objects that hold one value for the value array.
    struct Storage {};
    template <class K, class V>
    using Dictionary = std::map<K, V>;
};

template <class TValue>
struct SerializableDictionaryStorage : SerializableDictionaryBase<>::Storage {
    TValue data{};
};

template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryBase<TKey, TValue, TValueStorage>
    : public SerializableDictionaryBase<> {
public:
    using Map = Dictionary<TKey, TValue>;
    using key_type = TKey;
    using mapped_type = TValue;
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;

    SerializableDictionaryBase() = default;
    explicit SerializableDictionaryBase(const Map& entries) : m_Dictionary(entries) {}
    SerializableDictionaryBase(const SerializableDictionaryBase& other)
        : m_Dictionary(other.m_Dictionary) {}
    SerializableDictionaryBase& operator=(const SerializableDictionaryBase& other) {
        m_Dictionary = other.m_Dictionary;
        return *this;
    }
    virtual ~SerializableDictionaryBase() = default;

    // The indexer: writing inserts or replaces; reading a missing key throws (at).
    TValue& operator[](const TKey& key) { return m_Dictionary[key]; }
    TValue& at(const TKey& key) { return m_Dictionary.at(key); }
    const TValue& at(const TKey& key) const { return m_Dictionary.at(key); }

    void Add(const TKey& key, const TValue& value) {
        if (!m_Dictionary.emplace(key, value).second)
            throw std::invalid_argument("An entry with the same key is already in the dictionary");
    }
    bool ContainsKey(const TKey& key) const { return m_Dictionary.contains(key); }
    bool Remove(const TKey& key) { return m_Dictionary.erase(key) > 0; }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto it = m_Dictionary.find(key);
        if (it == m_Dictionary.end()) return false;
        value = it->second;
        return true;
    }
    void Clear() { m_Dictionary.clear(); }
    size_t Count() const { return m_Dictionary.size(); }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        keys.reserve(m_Dictionary.size());
        for (const auto& entry : m_Dictionary) keys.push_back(entry.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        values.reserve(m_Dictionary.size());
        for (const auto& entry : m_Dictionary) values.push_back(entry.second);
        return values;
    }

    iterator begin() { return m_Dictionary.begin(); }
    iterator end() { return m_Dictionary.end(); }
    const_iterator begin() const { return m_Dictionary.begin(); }
    const_iterator end() const { return m_Dictionary.end(); }

    // Replaces every entry by those of `entries`, any range of key/value pairs.
    template <class Pairs>
    void CopyFrom(const Pairs& entries) {
        m_Dictionary.clear();
        for (const auto& [key, value] : entries) m_Dictionary[key] = value;
    }

    void OnBeforeSerialize() {
        m_Keys.emplace();
        m_Values.emplace(m_Dictionary.size());
        m_Keys->reserve(m_Dictionary.size());
        int i = 0;
        for (const auto& [key, value] : m_Dictionary) {
            m_Keys->push_back(key);
            SetValue(*m_Values, i++, value);
        }
    }

    // Arrays that do not pair up leave the entries as they were: an asset
    // that lost one of them must not empty the dictionary.
    void OnAfterDeserialize() {
        if (!m_Keys || !m_Values || m_Keys->size() != m_Values->size()) return;
        m_Dictionary.clear();
        for (size_t i = 0; i < m_Keys->size(); ++i)
            m_Dictionary[(*m_Keys)[i]] = GetValue(*m_Values, static_cast<int>(i));
        m_Keys.reset();
        m_Values.reset();
    }

    // What asset serialisation writes and reads.
    std::optional<std::vector<TKey>> m_Keys;
    std::optional<std::vector<TValueStorage>> m_Values;

protected:
    virtual void SetValue(std::vector<TValueStorage>& storage, int i, const TValue& value) = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, int i) const = 0;

private:
    Map m_Dictionary;
};

template <class TKey, class TValue, class TValueStorage = void>
class SerializableDictionary : public SerializableDictionaryBase<TKey, TValue, TValueStorage> {
    static_assert(std::is_base_of_v<SerializableDictionaryStorage<TValue>, TValueStorage>,
                  "the storage type must derive from SerializableDictionaryStorage<TValue>");
    using Base = SerializableDictionaryBase<TKey, TValue, TValueStorage>;

public:
    using Base::Base;

protected:
    void SetValue(std::vector<TValueStorage>& storage, int i, const TValue& value) override {
        TValueStorage fresh;
        fresh.data = value;
        storage[static_cast<size_t>(i)] = std::move(fresh);
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, int i) const override {
        return storage[static_cast<size_t>(i)].data;
    }
};

template <class TKey, class TValue>
class SerializableDictionary<TKey, TValue, void>
    : public SerializableDictionaryBase<TKey, TValue, TValue> {
    using Base = SerializableDictionaryBase<TKey, TValue, TValue>;

public:
    using Base::Base;

protected:
    void SetValue(std::vector<TValue>& storage, int i, const TValue& value) override {
        storage[static_cast<size_t>(i)] = value;
    }
    TValue GetValue(const std::vector<TValue>& storage, int i) const override {
        return storage[static_cast<size_t>(i)];
    }
};

}  // namespace QuillonCommon::Common::Types
