#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/runtime/Log.h"
#include "state/SaveStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The SaveStore kept in one SQLite file: one row per key with its value type. Every row is
// loaded into memory when the store opens and reads are served from there; every write is
// committed to the file's write-ahead log before the call returns, so it survives the process
// being killed (not a power cut: the log is not synced on each write). Flush() moves the log
// into the main file; scene loads and closing the store are the quiet moments to do that.
//
// The store holds the file exclusively while open: a second store on the same file, in this
// process or another, fails to open until the first is destroyed or its process ends.
//
// A file that is not a sound save of ours (not a database, damaged, or another schema) is
// never overwritten or deleted: it is renamed beside itself to
// "<stem>.corrupt-<UTC yyyymmddThhmmssZ>[-n]<extension>", with its "-wal"/"-shm" files renamed
// the same way, one line naming both files goes to the log, and the store starts empty under
// the original name.
//
// A write the file refuses (disk full, I/O error) is logged with its key and SQLite's reason
// (once, until writes work again);
// the value stays in memory and is written again at the next Flush() (and on close), until it
// is stored; meanwhile UnsavedReason() says why.
class SqliteSaveStore : public SaveStore {
public:
    // Opens or creates the store in `file`, whose folder must exist. Returns null and, when
    // `error` is given, a reason naming the file when it cannot be used (folder missing or
    // unwritable or read-only, file held by another store, I/O error). `now` names a damaged file's
    // copy.
    static std::unique_ptr<SqliteSaveStore> Open(
        const std::filesystem::path& file, Log& log, std::string* error,
        std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
    // A store that lives only as long as the object, for tests.
    static std::unique_ptr<SqliteSaveStore> OpenInMemory(Log& log);

    // Moves the write-ahead log into the main file, then closes it.
    ~SqliteSaveStore() override;
    SqliteSaveStore(const SqliteSaveStore&) = delete;
    SqliteSaveStore& operator=(const SqliteSaveStore&) = delete;

    int GetInt(std::string_view key) const override;
    float GetFloat(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Moves everything written so far into the main file and starts the write-ahead log afresh;
    // takes milliseconds (it waits for the disk), so keep it off frames.
    void Flush() override;
    std::string UnsavedReason() const override {
        return unsaved.empty() ? std::string() : unsavedReason;
    }
    // Served from memory; sorted by the keys' bytes.
    std::vector<Entry> Entries() const override;

    // How the connection writes, as SQLite reports it (for diagnostics; saves depend on it).
    struct Durability {
        std::string journalMode;       // "wal"
        int synchronous = -1;          // 0 off, 1 normal, 2 full, 3 extra
        int autoCheckpointPages = -1;  // 0: checkpoints only where Flush() runs them
    };
    Durability durability() const;

private:
    using Value = decltype(Entry::value);
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Cache = std::pmr::unordered_map<std::pmr::string, Value, KeyHash, std::equal_to<>>;

    SqliteSaveStore(sqlite3* db, int lockFile, std::string name, Log& log);
    bool Prepare(std::string* error);
    bool LoadAll(std::string* error);
    void Write(std::string_view key, Value value);
    // Puts the key's value in memory (or its absence) into the file; false when refused.
    bool Store(std::string_view key);
    void RetryUnsaved();
    void Checkpoint(std::string_view when);
    void StartLog();
    void NoteFailure(std::string_view key, std::string_view what);
    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int frames);

    sqlite3* db;
    // Held open with an exclusive flock for the store's life: one copy of the game per save.
    int lockFile;
    std::string name;  // the file, for log lines
    Log& log;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // New keys keep arriving in play (quest progress, mission records) and live as long as the
    // store. From a pool of their own they sit together, instead of each one landing among a
    // scene's blocks and keeping a page of them resident after the scene has gone.
    std::pmr::unsynchronized_pool_resource cacheMemory;
    Cache cache{&cacheMemory};
    // Keys whose value in memory the file has not taken yet, and SQLite's latest reason.
    std::set<std::string, std::less<>> unsaved;
    std::string unsavedReason;
};
