#include "platform/persistence/SqliteSaveStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

namespace {

// Bump together with a migration; a file with any other version is not ours to read.
constexpr int kSchemaVersion = 1;
// Compared verbatim with what the file records, so it must never be reformatted.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) WITHOUT ROWID";

// The value type column.
enum StoredType { kStoredInt = 0, kStoredFloat = 1, kStoredString = 2 };

// Checkpoints normally wait for a quiet moment, but a run that never has one must not grow the
// log without bound; at 4 KiB pages this lets it reach about 64 MiB.
constexpr int kWalFrameLimit = 16384;

// Only programs other than the game wait on SQLite's locks (a copy of the game is turned away by
// the lock file at once), and none of ours holds one for long.
constexpr int kBusyTimeoutMs = 1000;

constexpr const char* kInUse = "it is in use by another copy of the game";

// What opening found in the file.
struct Verdict {
    enum Kind { Ours, Fresh, Bad, Unusable } kind;
    std::string reason;
};

bool Exec(sqlite3* db, const char* sql, std::string* why) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && why) *why = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Runs a query and hands each row's first column to `row` as text (null reads as "").
int Query(sqlite3* db, const char* sql, const std::function<void(std::string_view)>& row) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        row(text ? std::string_view(text, sqlite3_column_bytes(statement, 0)) : std::string_view());
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Decides, by reading only, whether the file is a sound save of ours, a new file, or something
// that must be set aside. Errors that say nothing about the file's content (busy, I/O) make it
// unusable for now but are never taken for damage: the player's save must not be moved away
// because another copy of the game holds it.
Verdict Inspect(sqlite3* db) {
    auto failure = [db](int rc) {
        int primary = rc & 0xff;
        std::string message = sqlite3_errmsg(db);
        switch (primary) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return Verdict{Verdict::Unusable, kInUse};
            case SQLITE_IOERR:
            case SQLITE_CANTOPEN:
            case SQLITE_NOMEM:
            case SQLITE_FULL:
            case SQLITE_PERM:
            case SQLITE_READONLY:
            case SQLITE_INTERRUPT:
                return Verdict{Verdict::Unusable, message};
            default:
                // Anything else reading our own few rows fails on is the file's content (not a
                // database, damaged, a format SQLite cannot read): refusing to start over it
                // would lock the player out for good.
                return Verdict{Verdict::Bad, message};
        }
    };

    // The full check, not the quick one: only it sees rows out of key order, after which updates
    // would add a second row for a key and a restart would read the stale one. Saves are small.
    std::string check;
    int rc = Query(db, "PRAGMA integrity_check", [&check](std::string_view line) {
        if (check.empty()) check = line;
    });
    if (rc != SQLITE_OK) return failure(rc);
    if (check != "ok") return {Verdict::Bad, "damaged: " + check};

    std::string version;
    rc = Query(db, "PRAGMA user_version", [&version](std::string_view v) { version = v; });
    if (rc != SQLITE_OK) return failure(rc);

    // A file can pass the check and still take no writes: a header claiming a newer format makes
    // SQLite open it read-only, and every write of the run would be lost. Rewriting a value with
    // itself, undone at once, finds out; the OS lets us write the file (LockFile opened it so),
    // so a refusal here is the file's own.
    rc = sqlite3_exec(db, ("BEGIN IMMEDIATE; PRAGMA user_version=" + version).c_str(), nullptr,
                      nullptr, nullptr);
    Verdict refused = rc == SQLITE_OK ? Verdict{Verdict::Ours, {}} : failure(rc);
    if ((rc & 0xff) == SQLITE_READONLY && rc != SQLITE_READONLY_DIRECTORY) {
        refused = {Verdict::Bad, "it takes no writes: " + refused.reason};
    }
    Exec(db, "ROLLBACK", nullptr);
    if (rc != SQLITE_OK) return refused;

    int objects = 0;
    bool oursOnly = true;
    rc = Query(db, "SELECT sql FROM sqlite_schema", [&](std::string_view sql) {
        ++objects;
        oursOnly = oursOnly && sql == kCreateTable;
    });
    if (rc != SQLITE_OK) return failure(rc);

    if (objects == 0 && version == "0") return {Verdict::Fresh, {}};
    if (objects != 1 || !oursOnly) return {Verdict::Bad, "it holds tables that are not a save's"};
    if (version != std::to_string(kSchemaVersion)) {
        return {Verdict::Bad, "its save format " + version + " is not one this game reads"};
    }
    return {Verdict::Ours, {}};
}

// Opens the file (creating it empty when missing, which SQLite takes for a new save) and takes
// an exclusive flock on it, which SQLite's own locks never touch. The first copy of the game to
// get here keeps the save; any other is turned away at once, whoever opens the database first.
// Returns the descriptor to keep open, or -1 with the reason.
int LockFile(const std::filesystem::path& file, std::string* why) {
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        int error = errno;
        std::error_code ignored;
        bool exists = std::filesystem::exists(file, ignored);
        if (error == EROFS || (exists && (error == EACCES || error == EPERM))) {
            *why = "it is read-only";
        } else if (!exists && (error == EACCES || error == EPERM)) {
            *why = "its folder cannot be written to";
        } else {
            *why = std::generic_category().message(error);
        }
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *why = errno == EWOULDBLOCK ? kInUse : std::generic_category().message(errno);
        close(fd);
        return -1;
    }
    return fd;
}

std::string UtcStamp(std::chrono::system_clock::time_point now) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Never replaces an existing `to`; fails with errno EEXIST when it exists.
bool RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Filesystems without no-replace renames still refuse to link over an existing name.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Binds the exact bytes, also for an empty view whose data is null (which would bind SQL null).
// The text must outlive the statement's next step.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int index) {
    auto bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
    return bytes ? std::string(bytes, sqlite3_column_bytes(statement, index)) : std::string();
}

constexpr const char* kSidecars[] = {"-wal", "-shm"};

// Moves a damaged save and its sidecars to a fresh "<stem>.corrupt-<stamp>[-n]<ext>" name. The
// sidecars go too because SQLite would replay a stale log into the new file of the same name.
bool MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now,
               std::filesystem::path* moved, std::string* error) {
    const std::string base = file.stem().string() + ".corrupt-" + UtcStamp(now);
    const std::string extension = file.extension().string();
    for (int n = 0; n < 1000; ++n) {
        std::string name = base + (n == 0 ? "" : "-" + std::to_string(n)) + extension;
        std::filesystem::path target = file.parent_path() / name;
        std::error_code ignored;
        bool taken = std::filesystem::exists(target, ignored);
        for (const char* sidecar : kSidecars) {
            taken = taken || std::filesystem::exists(WithSuffix(target, sidecar), ignored);
        }
        if (taken) continue;
        if (!RenameNoReplace(file, target)) {
            if (errno == EEXIST) continue;
            if (error) {
                *error = "cannot move the damaged save " + file.string() + " to " +
                         target.string() + ": " + std::generic_category().message(errno);
            }
            return false;
        }
        for (const char* sidecar : kSidecars) {
            std::filesystem::path from = WithSuffix(file, sidecar);
            if (!std::filesystem::exists(from, ignored)) continue;
            if (!RenameNoReplace(from, WithSuffix(target, sidecar))) {
                if (error) {
                    *error = "moved the damaged save " + file.string() + " to " + target.string() +
                             " but cannot move " + from.string() + ": " +
                             std::generic_category().message(errno);
                }
                return false;
            }
        }
        *moved = target;
        return true;
    }
    if (error) *error = "cannot find a free name to move the damaged save " + file.string() + " to";
    return false;
}

// Puts a sound or fresh file into the mode the store writes in, creating the schema if needed.
bool Configure(sqlite3* db, bool fresh, std::string* why) {
    // Committed writes reach the OS at once and survive a crash of the game; only a power cut
    // can lose the last ones. Checkpoints are ours to schedule (see Flush).
    if (!Exec(db, "PRAGMA journal_mode=WAL", why) || !Exec(db, "PRAGMA synchronous=NORMAL", why) ||
        !Exec(db, "PRAGMA wal_autocheckpoint=0", why)) {
        return false;
    }
    if (!fresh) return true;
    std::string create = std::string("BEGIN; ") + kCreateTable +
                         "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT;";
    if (Exec(db, create.c_str(), why)) return true;
    Exec(db, "ROLLBACK", nullptr);
    return false;
}

}  // namespace

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::Open(const std::filesystem::path& file, Log& log,
                                                       std::string* error,
                                                       std::chrono::system_clock::time_point now) {
    auto fail = [&](sqlite3* db, int lockFile, const std::string& why) {
        if (error) *error = "cannot use the save file " + file.string() + ": " + why;
        sqlite3_close(db);
        if (lockFile >= 0) close(lockFile);
        return nullptr;
    };
    bool movedAside = false;
    for (;;) {
        std::string why;
        int lockFile = LockFile(file, &why);
        if (lockFile < 0) return fail(nullptr, lockFile, why);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK)
            return fail(db, lockFile, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_busy_timeout(db, kBusyTimeoutMs);

        // Until the file is known to be ours, closing must not checkpoint a log into it.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Set before the first read so the log index lives in our memory, not in a -shm file;
        // the lock this takes is the OS's, so it goes with the process however that ends.
        if (!Exec(db, "PRAGMA locking_mode=EXCLUSIVE", &why)) return fail(db, lockFile, why);

        Verdict verdict = Inspect(db);
        if (verdict.kind == Verdict::Unusable || (verdict.kind == Verdict::Bad && movedAside)) {
            return fail(db, lockFile, verdict.reason);
        }
        if (verdict.kind == Verdict::Bad) {
            sqlite3_close(db);
            std::filesystem::path moved;
            bool aside = MoveAside(file, now, &moved, error);
            close(lockFile);
            if (!aside) return nullptr;
            log.Line("save store: " + file.string() + " is not a usable save (" + verdict.reason +
                     "); moved it to " + moved.string() + " and started an empty save");
            movedAside = true;
            continue;
        }

        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        if (!Configure(db, verdict.kind == Verdict::Fresh, &why)) return fail(db, lockFile, why);
        std::unique_ptr<SqliteSaveStore> store(
            new SqliteSaveStore(db, lockFile, file.string(), log));
        if (!store->Prepare(&why) || !store->LoadAll(&why)) {
            if (error) *error = "cannot use the save file " + file.string() + ": " + why;
            return nullptr;
        }
        store->StartLog();
        return store;
    }
}

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::OpenInMemory(Log& log) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string why;
    bool ready = Configure(db, true, &why);
    std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore(db, -1, "in-memory save", log));
    ready = ready && store->Prepare(&why);
    // Only running out of memory gets here, which nothing can recover from.
    if (!ready) {
        log.Line("save store: cannot create an in-memory save: " + why);
        std::abort();
    }
    return store;
}

SqliteSaveStore::SqliteSaveStore(sqlite3* db, int lockFile, std::string name, Log& log)
    : db(db), lockFile(lockFile), name(std::move(name)), log(log) {
    sqlite3_wal_hook(db, &SqliteSaveStore::OnWalCommit, this);
}

SqliteSaveStore::~SqliteSaveStore() {
    RetryUnsaved();
    if (!unsaved.empty()) {
        log.Line("save store: " + std::to_string(unsaved.size()) +
                 " values of this run never reached " + name + ": " + unsavedReason);
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    Checkpoint("on close");
    sqlite3_close(db);
    if (lockFile >= 0) close(lockFile);
}

bool SqliteSaveStore::Prepare(std::string* error) {
    const char* upsertSql =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    if (sqlite3_prepare_v3(db, upsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &remove, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

bool SqliteSaveStore::LoadAll(std::string* error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        std::string key = ColumnText(select, 0);
        switch (sqlite3_column_int(select, 1)) {
            case kStoredInt:
                cache.emplace(std::string_view(key), sqlite3_column_int(select, 2));
                break;
            case kStoredFloat:
                // SQLite keeps a NaN as null; every other float survives the trip through double.
                cache.emplace(std::string_view(key),
                              sqlite3_column_type(select, 2) == SQLITE_NULL
                                  ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(select, 2)));
                break;
            case kStoredString:
                cache.emplace(std::string_view(key), ColumnText(select, 2));
                break;
            default:
                log.Line("save store: ignoring \"" + key + "\" in " + name + ", whose value type " +
                         std::to_string(sqlite3_column_int(select, 1)) +
                         " this game does not know");
        }
    }
    if (rc != SQLITE_DONE) *error = sqlite3_errmsg(db);
    sqlite3_finalize(select);
    return rc == SQLITE_DONE;
}

int SqliteSaveStore::GetInt(std::string_view key) const {
    auto found = cache.find(key);
    if (found == cache.end()) return 0;
    const int* value = std::get_if<int>(&found->second);
    return value ? *value : 0;
}

float SqliteSaveStore::GetFloat(std::string_view key) const {
    auto found = cache.find(key);
    if (found == cache.end()) return 0.0f;
    const float* value = std::get_if<float>(&found->second);
    return value ? *value : 0.0f;
}

std::string SqliteSaveStore::GetString(std::string_view key) const {
    auto found = cache.find(key);
    if (found == cache.end()) return {};
    const std::string* value = std::get_if<std::string>(&found->second);
    return value ? *value : std::string();
}

void SqliteSaveStore::SetInt(std::string_view key, int value) {
    Write(key, value);
}

void SqliteSaveStore::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

void SqliteSaveStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

bool SqliteSaveStore::HasKey(std::string_view key) const {
    return cache.find(key) != cache.end();
}

void SqliteSaveStore::DeleteKey(std::string_view key) {
    auto found = cache.find(key);
    if (found == cache.end()) return;
    cache.erase(found);
    bool allSaved = unsaved.empty();
    if (!Store(key) && allSaved) NoteFailure(key, "could not delete");
}

void SqliteSaveStore::Flush() {
    RetryUnsaved();
    Checkpoint("on flush");
    StartLog();
}

SqliteSaveStore::Durability SqliteSaveStore::durability() const {
    Durability durability;
    auto number = [](int& to) {
        return [&to](std::string_view text) { to = std::stoi(std::string(text)); };
    };
    Query(db, "PRAGMA journal_mode", [&](std::string_view text) { durability.journalMode = text; });
    Query(db, "PRAGMA synchronous", number(durability.synchronous));
    Query(db, "PRAGMA wal_autocheckpoint", number(durability.autoCheckpointPages));
    return durability;
}

std::vector<SaveStore::Entry> SqliteSaveStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(cache.size());
    for (const auto& [key, value] : cache) entries.push_back({std::string(key), value});
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return entries;
}

void SqliteSaveStore::Write(std::string_view key, Value value) {
    auto found = cache.find(key);
    if (found != cache.end()) {
        found->second = std::move(value);
    } else {
        cache.emplace(key, std::move(value));
    }
    bool allSaved = unsaved.empty();
    if (!Store(key) && allSaved) NoteFailure(key, "could not save");
}

bool SqliteSaveStore::Store(std::string_view key) {
    auto found = cache.find(key);
    sqlite3_stmt* statement = found == cache.end() ? remove : upsert;
    BindText(statement, 1, key);
    if (found != cache.end()) {
        const Value& value = found->second;
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, kStoredInt);
            sqlite3_bind_int(upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, kStoredFloat);
            sqlite3_bind_double(upsert, 3, *f);
        } else {
            sqlite3_bind_int(upsert, 2, kStoredString);
            BindText(upsert, 3, std::get<std::string>(value));
        }
    }
    bool stored = sqlite3_step(statement) == SQLITE_DONE;
    if (stored) {
        if (auto waiting = unsaved.find(key); waiting != unsaved.end()) unsaved.erase(waiting);
    } else {
        unsaved.emplace(key);
        unsavedReason = sqlite3_errmsg(db);
    }
    sqlite3_reset(statement);
    return stored;
}

void SqliteSaveStore::RetryUnsaved() {
    if (unsaved.empty()) return;
    const std::vector<std::string> waiting(unsaved.begin(), unsaved.end());
    for (const std::string& key : waiting) {
        // The file still refuses: the rest wait for the next try too.
        if (!Store(key)) return;
    }
    log.Line("save store: " + std::to_string(waiting.size()) +
             " values that could not be saved earlier are now in " + name);
}

void SqliteSaveStore::Checkpoint(std::string_view when) {
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log.Line("save store: could not checkpoint " + name + " " + std::string(when) + ": " +
                 sqlite3_errmsg(db));
    }
}

void SqliteSaveStore::StartLog() {
    // The first frame of an empty write-ahead log also syncs the log's header to disk, which
    // costs a disk round trip; rewriting the schema version here takes that hit now instead of
    // in the next write the game makes.
    std::string why;
    if (!Exec(db, ("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), &why)) {
        log.Line("save store: could not start the write-ahead log of " + name + ": " + why);
    }
}

void SqliteSaveStore::NoteFailure(std::string_view key, std::string_view what) {
    log.Line(
        "save store: " + std::string(what) + " \"" + std::string(key) + "\" in " + name + ": " +
        unsavedReason +
        "; it and every value written until the file takes writes again are kept in memory and "
        "saved at the next checkpoint");
}

int SqliteSaveStore::OnWalCommit(void* self, sqlite3* db, const char* schema, int frames) {
    if (frames < kWalFrameLimit) return SQLITE_OK;
    auto store = static_cast<SqliteSaveStore*>(self);
    store->log.Line("save store: the write-ahead log of " + store->name + " reached " +
                    std::to_string(frames) + " pages before a quiet moment; checkpointing now");
    sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}
