// The save store opened from any bytes as its file (and, after a 0xff 0x00 0xff 0x00 marker,
// its write-ahead log): it opens, as it is or set aside for an empty save, and then stores and
// reads back like any save.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path folder = FuzzFolder("store");
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "save.sqlite";
    constexpr std::string_view kLogMarker("\xff\x00\xff\x00", 4);
    size_t split = bytes.find(kLogMarker);
    Write(file, bytes.substr(0, split));
    if (split != std::string_view::npos)
        Write(file.string() + "-wal", bytes.substr(split + kLogMarker.size()));

    Log quiet(false);
    std::string error;
    auto store = SqliteSaveStore::Open(file, quiet, &error);
    // Only the file system can refuse us here; damage is set aside, never a failure.
    if (!store) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    for (const SaveStore::Entry& entry : store->Entries()) store->HasKey(entry.key);
    store->SetInt("cash", 500);
    store->SetString("spinTime", "now");
    store.reset();
    auto reopened = SqliteSaveStore::Open(file, quiet, &error);
    if (!reopened) {
        std::fprintf(stderr, "reopening: %s\n", error.c_str());
        std::abort();
    }
    if (reopened->GetInt("cash") != 500 || reopened->GetString("spinTime") != "now") {
        std::fprintf(stderr, "the writes are lost: cash %d, spinTime \"%s\"\n",
                     reopened->GetInt("cash"), reopened->GetString("spinTime").c_str());
        std::abort();
    }
    return 0;
}
