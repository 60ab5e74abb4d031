#pragma once

#include <filesystem>
#include <memory>

#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Log.h"

// A save store in a fresh temporary folder, removed with everything in it afterwards.
struct BenchSave {
    BenchSave();
    ~BenchSave();
    std::filesystem::path folder;
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store;
};
