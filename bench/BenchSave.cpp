/*
 * Creates a uniquely named temporary folder with a save database in it, and aborts the program if
 * either step fails.
 */
#include "BenchSave.h"

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

BenchSave::BenchSave() {
    std::string pattern = (fs::temp_directory_path() / "zfps-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::string error;
    store = SqliteSaveStore::Open(folder / "save.sqlite", log, &error);
    if (!store) std::abort();
}

BenchSave::~BenchSave() {
    // The store must let go of its database before the folder is deleted.
    store.reset();
    fs::remove_all(folder);
}
