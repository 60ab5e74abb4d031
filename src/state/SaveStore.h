#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The persistent key-value store that holds all progress, currency, settings and one-time markers.
// Keys are exact, case-sensitive texts and may contain spaces. Each key holds one value of one of
// three types; a key never written, or holding another type than the one asked for, reads as
// 0 / 0.0f / "". Every write is visible to the next read and survives the end of the process.
// Only the game thread uses a store.
class SaveStore {
public:
    virtual ~SaveStore() = default;

    virtual int GetInt(std::string_view key) const = 0;
    virtual float GetFloat(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;

    // Replaces whatever the key held, whatever its type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // True when the key holds a value of any type.
    virtual bool HasKey(std::string_view key) const = 0;
    // Removing a key that does not exist does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    // Writes are durable without it; this only moves buffered work (such as a write-ahead log)
    // into the main file, so callers may use it at quiet moments. It is also where writes the
    // file refused earlier are tried again.
    virtual void Flush() = 0;
    // Why values written this run are not in the file yet (the disk is full, say); empty while
    // every write is stored. The values themselves still read back from the store.
    virtual std::string UnsavedReason() const = 0;

    // Every stored key with its value, sorted by key; for dumps and tools, not for game logic.
    struct Entry {
        std::string key;
        std::variant<int, float, std::string> value;
    };
    virtual std::vector<Entry> Entries() const = 0;
};
