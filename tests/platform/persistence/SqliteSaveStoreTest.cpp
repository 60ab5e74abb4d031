#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Builds a database with the sqlite3 library directly, as another program would; with
// `keepLog` its write-ahead log is left beside it unmerged, as when that program crashed.
void MakeDatabase(const fs::path& file, const std::string& sql, bool keepLog = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    if (keepLog) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// 2026-12-23 04:15:00 UTC.
const std::chrono::system_clock::time_point kDamageFound =
    std::chrono::system_clock::from_time_t(1797999300);
constexpr const char* kMovedName = "save.corrupt-20261223T041500Z.sqlite";

class SqliteSaveStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zfps-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "save.sqlite";
        log.AddSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<SqliteSaveStore> Open(
        std::chrono::system_clock::time_point now = kDamageFound) {
        std::string error;
        auto store = SqliteSaveStore::Open(file, log, &error, now);
        EXPECT_NE(store, nullptr) << error;
        EXPECT_EQ(error, "");
        return store;
    }

    // Runs `body` in a child process and returns its wait status.
    static int InChild(const std::function<void()>& body) {
        pid_t child = fork();
        if (child == 0) {
            body();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return status;
    }

    fs::path folder;
    fs::path file;
    Log log{false};
    std::vector<std::string> lines;
};

TEST_F(SqliteSaveStoreTest, ValuesOfEveryTypeSurviveReopeningExactly) {
    const float floats[] = {0.6f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    const std::string text = "12/23/2026 4:15:00 AM \xc3\xa9\0tail";
    {
        auto store = Open();
        store->SetInt("cash", 2147483647);
        store->SetInt("startReward", -1);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("spinTime", text);
        store->SetString("empty", "");
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("cash"), 2147483647);
    EXPECT_EQ(store->GetInt("startReward"), -1);
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i];
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("spinTime"), text);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty"), "");
    EXPECT_TRUE(lines.empty());
}

// A write is on disk when the call returns: the writer ends without closing the store, so the
// values can only come back from its write-ahead log.
TEST_F(SqliteSaveStoreTest, WritesSurviveTheWriterEndingWithoutClosing) {
    struct Case {
        const char* how;
        std::function<void()> end;
        bool signalled;
    };
    const Case cases[] = {
        {"exits at once", [] { _exit(0); }, false},
        {"is killed", [] { raise(SIGKILL); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        fs::remove(file);
        int status = InChild([&] {
            Log quiet(false);
            auto store = SqliteSaveStore::Open(file, quiet, nullptr);
            if (!store) _exit(3);
            store->SetInt("gold", 70);
            store->SetFloat("CurExp", 12.5f);
            store->SetString("spinTime", "later");
            c.end();
        });
        ASSERT_EQ(WIFSIGNALED(status), c.signalled);
        if (!c.signalled) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }
        ASSERT_TRUE(fs::exists(fs::path(file.string() + "-wal")));
        // The log index is kept in memory, so a killed writer leaves no shared-memory file behind.
        EXPECT_FALSE(fs::exists(fs::path(file.string() + "-shm")));

        auto store = Open();
        EXPECT_EQ(store->GetInt("gold"), 70);
        EXPECT_EQ(store->GetFloat("CurExp"), 12.5f);
        EXPECT_EQ(store->GetString("spinTime"), "later");
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(SqliteSaveStoreTest, ReadsOfAnotherTypeOrAMissingKeyGiveZeroOrEmpty) {
    auto store = Open();
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("string", "5");

    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"int", 5, 0.0f, ""},
        {"float", 0, 2.5f, ""},
        {"string", 0, 0.0f, "5"},
        {"never written", 0, 0.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key), c.asInt);
        EXPECT_EQ(store->GetFloat(c.key), c.asFloat);
        EXPECT_EQ(store->GetString(c.key), c.asString);
    }
    EXPECT_FALSE(store->HasKey("never written"));
}

TEST_F(SqliteSaveStoreTest, AWriteOfAnotherTypeReplacesTheValueAlsoOnDisk) {
    {
        auto store = Open();
        store->SetInt("MouseSensitivity", 1);
        store->SetFloat("MouseSensitivity", 0.6f);
        store->SetString("level", "one");
        store->SetInt("level", 1);
        EXPECT_EQ(store->GetInt("MouseSensitivity"), 0);
        EXPECT_EQ(store->GetFloat("MouseSensitivity"), 0.6f);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("MouseSensitivity"), 0);
    EXPECT_EQ(store->GetFloat("MouseSensitivity"), 0.6f);
    EXPECT_EQ(store->GetInt("level"), 1);
    EXPECT_EQ(store->GetString("level"), "");
}

TEST_F(SqliteSaveStoreTest, KeysAreExactTextsWithSpacesAndCase) {
    {
        auto store = Open();
        store->SetInt("Total HeadShot", 1);
        store->SetInt("total headshot", 2);
        store->SetInt("Total HeadShot ", 3);
        store->SetInt("TotalHeadShot", 4);
        store->SetInt("", 5);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("Total HeadShot"), 1);
    EXPECT_EQ(store->GetInt("total headshot"), 2);
    EXPECT_EQ(store->GetInt("Total HeadShot "), 3);
    EXPECT_EQ(store->GetInt("TotalHeadShot"), 4);
    EXPECT_EQ(store->GetInt(""), 5);
    EXPECT_FALSE(store->HasKey("TOTAL HEADSHOT"));
}

TEST_F(SqliteSaveStoreTest, DeletedKeysStayDeletedAfterReopening) {
    {
        auto store = Open();
        store->SetString("AchievementState_sharpshooter", "unlocked");
        store->SetInt("GotOriginals", 1);
        EXPECT_TRUE(store->HasKey("AchievementState_sharpshooter"));
        store->DeleteKey("AchievementState_sharpshooter");
        store->DeleteKey("never written");
        EXPECT_FALSE(store->HasKey("AchievementState_sharpshooter"));
        EXPECT_EQ(store->GetString("AchievementState_sharpshooter"), "");
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("AchievementState_sharpshooter"));
    EXPECT_TRUE(store->HasKey("GotOriginals"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(SqliteSaveStoreTest, EntriesListEveryKeyInKeyOrderWithItsValue) {
    {
        auto store = Open();
        store->SetString("spinTime", "now");
        store->SetInt("level", 2);
        store->SetFloat("CurExp", 1.5f);
        store->SetInt("Total HeadShot", 9);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    using Value = decltype(SaveStore::Entry::value);
    std::vector<std::pair<std::string, Value>> listed;
    for (const SaveStore::Entry& entry : Open()->Entries())
        listed.emplace_back(entry.key, entry.value);
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, Value>>{{"CurExp", 1.5f},
                                                          {"Total HeadShot", 9},
                                                          {"level", 2},
                                                          {"spinTime", std::string("now")}}));
}

// After a flush the main file alone holds everything: a copy of it without its log reads back.
TEST_F(SqliteSaveStoreTest, FlushMovesTheLogIntoTheMainFile) {
    auto store = Open();
    store->SetInt("level", 4);
    store->SetString("spinTime", "now");
    store->Flush();

    fs::path copy = folder / "copy.sqlite";
    fs::copy_file(file, copy);
    std::string error;
    auto copied = SqliteSaveStore::Open(copy, log, &error);
    ASSERT_NE(copied, nullptr) << error;
    EXPECT_EQ(copied->GetInt("level"), 4);
    EXPECT_EQ(copied->GetString("spinTime"), "now");

    store.reset();
    EXPECT_FALSE(fs::exists(file.string() + "-wal"));
}

// Every write is committed to the log and synced only at checkpoints (a crash of the game keeps
// it, a power cut may lose the last ones), and checkpoints run only where we run them.
TEST_F(SqliteSaveStoreTest, WritesGoToTheLogSyncedNormallyWithCheckpointsOnlyOnFlush) {
    auto store = Open();
    SqliteSaveStore::Durability durability = store->durability();
    EXPECT_EQ(durability.journalMode, "wal");
    EXPECT_EQ(durability.synchronous, 1);
    EXPECT_EQ(durability.autoCheckpointPages, 0);
}

// A flush leaves the log at its first frame, not at the length it grew to: a passive or full
// checkpoint would leave the file at its largest, and every later write would pay for it.
TEST_F(SqliteSaveStoreTest, FlushTruncatesTheLog) {
    auto store = Open();
    for (int i = 0; i < 500; ++i)
        store->SetString("key " + std::to_string(i), std::string(200, 'x'));
    fs::path wal = file.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 100'000u);
    store->Flush();
    EXPECT_LT(fs::file_size(wal), 16'384u);
}

// A scene load is the quiet moment the log is moved into the main file.
TEST_F(SqliteSaveStoreTest, ASceneLoadCheckpointsTheLog) {
    auto store = Open();
    Runtime runtime(*store, log);
    runtime.RegisterScene(1, "Menu", [](Runtime&) {});
    for (int i = 0; i < 500; ++i)
        store->SetString("key " + std::to_string(i), std::string(200, 'x'));
    fs::path wal = file.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 100'000u);
    ASSERT_TRUE(runtime.LoadScene(1));
    runtime.Frame(runtime.time.fixedDeltaTime);
    EXPECT_LT(fs::file_size(wal), 16'384u);
}

// A run that never flushes must not grow the log without bound; without the limit these writes
// would leave a log of about 165 MB.
TEST_F(SqliteSaveStoreTest, ALongStretchWithoutFlushingCheckpointsOnItsOwn) {
    auto store = Open();
    for (int i = 0; i < 40000; ++i) store->SetInt("key " + std::to_string(i % 200), i);
    EXPECT_LT(fs::file_size(file.string() + "-wal"), 80'000'000u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("checkpointing"), std::string::npos) << lines[0];
    EXPECT_EQ(store->GetInt("key 199"), 39999);
}

// A file that exists but holds nothing, as a crash right after creating it leaves, is a new save.
TEST_F(SqliteSaveStoreTest, AnEmptyFileBecomesASaveWithoutBeingMovedAside) {
    WriteBytes(file, "");
    Open()->SetInt("level", 1);
    EXPECT_EQ(Open()->GetInt("level"), 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"save.sqlite"});
}

// Another copy of the game holding the save must not make this one take it for damage.
TEST_F(SqliteSaveStoreTest, ASaveInUseElsewhereFailsToOpenAndIsLeftAlone) {
    auto first = Open();
    first->SetInt("cash", 500);

    std::string error;
    EXPECT_EQ(SqliteSaveStore::Open(file, log, &error), nullptr);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"save.sqlite", "save.sqlite-wal"}));

    first->SetInt("cash", 600);
    first.reset();
    EXPECT_EQ(Open()->GetInt("cash"), 600);
}

TEST_F(SqliteSaveStoreTest, AFolderThatCannotHoldTheFileFailsToOpen) {
    std::string error;
    fs::path missing = folder / "missing" / "save.sqlite";
    EXPECT_EQ(SqliteSaveStore::Open(missing, log, &error), nullptr);
    EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
    EXPECT_TRUE(lines.empty());
}

// A save of many pages, so that damage can hit a page other than the first.
void MakeLargeSave(const fs::path& file) {
    Log quiet(false);
    auto store = SqliteSaveStore::Open(file, quiet, nullptr);
    for (int i = 0; i < 2000; ++i)
        store->SetString("key " + std::to_string(i), std::string(40, 'x'));
    store->SetInt("cash", 500);
}

// Changes one byte of the file, as a flipped bit on the disk would.
void SetByte(const fs::path& file, size_t offset, char value) {
    std::string bytes = ReadBytes(file);
    ASSERT_LT(offset, bytes.size());
    bytes[offset] = value;
    WriteBytes(file, bytes);
}

struct Damage {
    const char* what;
    std::function<void(const fs::path& file)> make;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.what;
}

class SqliteSaveStoreDamageTest : public SqliteSaveStoreTest,
                                  public testing::WithParamInterface<Damage> {};

// The damaged file and its sidecars keep every byte under the new name; the original name starts
// over as an empty save that works.
TEST_P(SqliteSaveStoreDamageTest, IsMovedAsideWholeAndAnEmptySaveTakesItsPlace) {
    GetParam().make(file);
    const std::string original = ReadBytes(file);
    std::map<std::string, std::string> sidecars;
    for (const char* sidecar : {"-wal", "-shm"}) {
        if (fs::exists(file.string() + sidecar))
            sidecars[sidecar] = ReadBytes(file.string() + sidecar);
    }

    auto store = Open();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("cash"));
    EXPECT_EQ(store->GetInt("cash"), 0);

    const fs::path moved = folder / kMovedName;
    ASSERT_TRUE(fs::exists(moved));
    EXPECT_EQ(ReadBytes(moved), original);
    // A stale log left under the old name would be replayed into the new save.
    for (const auto& [sidecar, bytes] : sidecars) {
        EXPECT_EQ(ReadBytes(moved.string() + sidecar), bytes) << sidecar;
    }
    EXPECT_FALSE(fs::exists(file.string() + "-shm"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(moved.string()), std::string::npos) << lines[0];

    store->SetInt("cash", 500);
    store.reset();
    EXPECT_EQ(Open()->GetInt("cash"), 500);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(ReadBytes(moved), original);
}

const Damage kDamages[] = {
    {"GarbageBytes",
     [](const fs::path& file) { WriteBytes(file, std::string(5000, '\x5a') + "cash"); }},
    {"ShortGarbage", [](const fs::path& file) { WriteBytes(file, "cash=500\n"); }},
    {"TruncatedSave",
     [](const fs::path& file) {
         MakeLargeSave(file);
         fs::resize_file(file, fs::file_size(file) / 2 + 100);
     }},
    // One changed byte puts a row out of key order: the quick check passes it, and upserts would
    // then add a second row for a key that a restart reads instead of the first.
    {"RowsOutOfKeyOrder",
     [](const fs::path& file) {
         MakeLargeSave(file);
         SetByte(file, ReadBytes(file).find("key 1500") + 4, '0');
     }},
    // A schema format number SQLite does not know: "unsupported file format" on every read.
    {"UnknownSchemaFormat",
     [](const fs::path& file) {
         MakeLargeSave(file);
         SetByte(file, 47, '\x09');
     }},
    // A header that claims a newer write format: SQLite reads the file but takes no writes.
    {"MarkedReadOnlyInside",
     [](const fs::path& file) {
         MakeLargeSave(file);
         SetByte(file, 18, '\x03');
     }},
    // SQLite opens this one without complaint; only the integrity check finds the damage.
    {"ScrambledPage",
     [](const fs::path& file) {
         MakeLargeSave(file);
         std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(5 * 4096 + 2000);
         io << std::string(200, '\x7f');
     }},
    {"AnotherProgramsTables",
     [](const fs::path& file) {
         MakeDatabase(
             file,
             "CREATE TABLE scores(name TEXT, cash INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"AnotherProgramsTablesWithTheirLog",
     [](const fs::path& file) {
         MakeDatabase(file,
                      "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, cash INTEGER);"
                      "INSERT INTO scores VALUES('a', 1);",
                      true);
     }},
    {"OurTableWithOtherColumns",
     [](const fs::path& file) {
         MakeDatabase(file,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID;"
                      "INSERT INTO prefs VALUES('cash', 500);");
     }},
    {"OurTableBesideAnother",
     [](const fs::path& file) {
         MakeDatabase(file,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                      "WITHOUT ROWID; CREATE TABLE extra(x); PRAGMA user_version=1;");
     }},
    {"AnotherSaveFormat",
     [](const fs::path& file) {
         MakeDatabase(
             file,
             "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
             "WITHOUT ROWID; INSERT INTO prefs VALUES('cash', 0, 500); PRAGMA user_version=2;");
     }},
    {"GarbageWithAStaleLog",
     [](const fs::path& file) {
         WriteBytes(file, std::string(8192, '\x01'));
         WriteBytes(file.string() + "-wal", std::string(4128, '\x02'));
         WriteBytes(file.string() + "-shm", std::string(32768, '\x03'));
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, SqliteSaveStoreDamageTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& info) {
                             return info.param.what;
                         });

TEST_F(SqliteSaveStoreTest, ASecondDamagedSaveInTheSameSecondGetsItsOwnName) {
    WriteBytes(file, "first damaged save");
    Open().reset();
    WriteBytes(file, "second damaged save");
    Open().reset();
    WriteBytes(file, "third damaged save");
    Open().reset();

    EXPECT_EQ(ReadBytes(folder / kMovedName), "first damaged save");
    EXPECT_EQ(ReadBytes(folder / "save.corrupt-20261223T041500Z-1.sqlite"), "second damaged save");
    EXPECT_EQ(ReadBytes(folder / "save.corrupt-20261223T041500Z-2.sqlite"), "third damaged save");
    EXPECT_EQ(lines.size(), 3u);
}

// The file stops taking writes part-way through a run (a file size limit stands in for a full
// disk): the failure is logged with the key, the game goes on with the value and the store says
// why it is unsaved; once the file takes writes again, the next checkpoint stores it.
TEST_F(SqliteSaveStoreTest, AWriteTheFileRefusesIsKeptAndStoredAtTheNextCheckpoint) {
    int status = InChild([this] {
        std::vector<std::string> childLines;
        Log childLog(false);
        childLog.AddSink([&](std::string_view line) { childLines.emplace_back(line); });
        auto store = SqliteSaveStore::Open(file, childLog, nullptr);
        if (!store) _exit(10);
        store->SetInt("level", 3);
        store->Flush();

        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        tight.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &tight);
        store->SetInt("cash", 500);
        if (childLines.size() != 1) _exit(11);
        if (childLines[0].find("\"cash\"") == std::string::npos) _exit(12);
        if (store->GetInt("cash") != 500) _exit(13);
        store->Flush();
        if (store->UnsavedReason().empty()) _exit(14);
        setrlimit(RLIMIT_FSIZE, &limit);

        store->SetInt("gold", 70);
        if (store->UnsavedReason().empty()) _exit(15);
        store->Flush();
        if (!store->UnsavedReason().empty()) _exit(16);
        // Ends without closing: only what the checkpoint wrote can come back.
        _exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0)
        << "11 no single log line, 12 line lacks the key, 13 value lost, "
           "14 no reason while the file refuses, 15 cash taken for saved, "
           "16 the checkpoint did not store it";
    auto store = Open();
    EXPECT_EQ(store->GetInt("level"), 3);
    EXPECT_EQ(store->GetInt("cash"), 500);
    EXPECT_EQ(store->GetInt("gold"), 70);
}

// Two copies of the game started at the same moment on a folder with no save yet: one keeps the
// save and the other is told it is in use, never both refused (nor both let in).
TEST_F(SqliteSaveStoreTest, OfTwoCopiesStartedTogetherExactlyOneGetsTheSave) {
    enum Outcome : char { kOpened = 'o', kInUse = 'u', kOther = 'x' };
    for (int pair = 0; pair < 50; ++pair) {
        const fs::path save = folder / ("pair" + std::to_string(pair)) / "save.sqlite";
        fs::create_directories(save.parent_path());
        int start[2], results[2], release[2];
        ASSERT_EQ(pipe(start), 0);
        ASSERT_EQ(pipe(results), 0);
        ASSERT_EQ(pipe(release), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            if (child != 0) continue;
            close(start[1]);
            close(release[1]);
            char go;
            // Both wait here until the parent closes the pipe, then race.
            (void)!read(start[0], &go, 1);
            Log quiet(false);
            std::string error;
            auto store = SqliteSaveStore::Open(save, quiet, &error);
            Outcome outcome = store                                       ? kOpened
                              : error.find("in use") != std::string::npos ? kInUse
                                                                          : kOther;
            (void)!write(results[1], &outcome, 1);
            // The winner holds the save until the parent has both answers.
            (void)!read(release[0], &go, 1);
            _exit(0);
        }
        close(start[0]);
        close(start[1]);
        std::string outcomes(2, ' ');
        ASSERT_EQ(read(results[0], &outcomes[0], 1), 1);
        ASSERT_EQ(read(results[0], &outcomes[1], 1), 1);
        close(release[1]);
        for (pid_t child : children) waitpid(child, nullptr, 0);
        for (int fd : {results[0], results[1], release[0]}) close(fd);
        std::sort(outcomes.begin(), outcomes.end());
        EXPECT_EQ(outcomes, "ou") << "pair " << pair;
    }
}

// Said as what it is, not as SQLite's "disk I/O error" or "unable to open".
TEST_F(SqliteSaveStoreTest, AReadOnlySaveFailsToOpenSayingSo) {
    Open()->SetInt("cash", 500);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    int status = InChild([this] {
        // Root writes whatever the permissions say; the player is never root.
        if (getuid() == 0 && setuid(65534) != 0) _exit(10);
        Log quiet(false);
        std::string error;
        if (SqliteSaveStore::Open(file, quiet, &error)) _exit(11);
        if (error.find("read-only") == std::string::npos ||
            error.find(file.string()) == std::string::npos)
            _exit(12);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10 cannot drop root, 11 opened, 12 the error does not say read-only";
    fs::permissions(file, fs::perms::owner_all);
    EXPECT_EQ(Open()->GetInt("cash"), 500);
}

TEST(SqliteSaveStoreInMemory, KeepsValuesForItsLifetime) {
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    store->SetInt("cash", 500);
    store->SetFloat("CurExp", 1.5f);
    store->SetString("spinTime", "now");
    store->DeleteKey("CurExp");
    store->Flush();
    EXPECT_EQ(store->GetInt("cash"), 500);
    EXPECT_FALSE(store->HasKey("CurExp"));
    EXPECT_EQ(store->GetString("spinTime"), "now");
}

}  // namespace
