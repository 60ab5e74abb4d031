/*
 * Keeps navmesh builds in files named after a hash of their input. Load accepts a file only when
 * its header, length, checksum and tile structure all hold; a file that cannot be opened is a
 * quiet miss, while a damaged one is logged. Save writes under a temporary name and renames the
 * result into place, so Load does not meet a half-written file.
 */
#include "platform/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/navigation/NavTileCheck.h"
#include "platform/runtime/Log.h"

namespace {

constexpr char kMagic[4] = {'Z', 'N', 'A', 'V'};
// Bumped whenever the builder changes what it makes from the same input, or the file's layout.
constexpr uint32_t kFormat = 3;

// Written and read as raw memory in the machine's own byte order. The fields fill 4 + 4 + 8 + 8 +
// 8 = 32 bytes without padding; a change to them needs a new kFormat.
struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint64_t size;
    uint64_t checksum;  // of the payload, so that any changed byte is a miss
};

class Fnv1a {
public:
    void Add(const void* bytes, size_t count) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        // FNV-1a mixes the byte in before multiplying; the product is meant to wrap at 64 bits.
        for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& value) {
        // Hashes the value's raw bytes, so T must have no padding or pointers, or equal values
        // could give different keys.
        Add(&value, sizeof(value));
    }
    uint64_t value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

uint64_t Checksum(const std::vector<unsigned char>& data) {
    Fnv1a h;
    h.Add(data.data(), data.size());
    return h.value();
}

}  // namespace

uint64_t NavMeshKey(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    Fnv1a h;
    // Part of the key, so raising kFormat also changes the file names and older files are no
    // longer looked up.
    h.Add(kFormat);
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb,
                    s.agentMaxSlope, s.regionMinSize, s.regionMergeSize, s.edgeMaxLength,
                    s.edgeMaxError, s.detailSampleDistance, s.detailSampleMaxError}) {
        h.Add(f);
    }
    h.Add(s.layerMask);
    // Order counts: the same shapes gathered in another order give another key and so a new build.
    h.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    h.Add(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return h.value();
}

std::filesystem::path NavMeshCache::FileFor(uint64_t key) const {
    char name[32];
    // The name takes 28 characters and a terminator, which fits the 32 bytes. Key 255 gives
    // navmesh-00000000000000ff.bin.
    std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

bool NavMeshCache::Load(uint64_t key, std::vector<unsigned char>& data, Log& log) const {
    data.clear();
    if (!enabled()) return false;
    std::filesystem::path file = FileFor(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    Header header{};
    in.read(reinterpret_cast<char*>(&header), sizeof(header));
    std::string why;
    // A file shorter than a header fails the read, which the first test catches. The size is
    // limited before the resize below, so a garbled value cannot ask for 2 GiB or more.
    if (!in || std::memcmp(header.magic, kMagic, sizeof(kMagic)) != 0 || header.format != kFormat ||
        header.key != key || header.size == 0 || header.size >= (uint64_t(1) << 31)) {
        why = "its header is not one of this build";
    } else {
        data.resize(size_t(header.size));
        in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
        // Refuses surplus bytes as well as missing ones: the end of the file must come right after
        // the payload.
        if (!in || in.peek() != std::char_traits<char>::eof()) {
            why = "it is not as long as its header says";
        } else if (Checksum(data) != header.checksum) {
            why = "its checksum does not match";
        } else {
            // Detour reads a tile without bounds checks, so even a tile whose checksum holds (one
            // written by a faulty build, or on purpose) must make sense before it reaches the mesh.
            IsSoundNavTile(data.data(), data.size(), &why);
        }
    }
    // An empty why means that each check passed. IsSoundNavTile's result can be ignored above
    // because it fills why whenever it returns false.
    if (!why.empty()) {
        log.Line("navmesh cache file " + file.string() + " is damaged (" + why +
                 "); building again");
        data.clear();
        return false;
    }
    return true;
}

void NavMeshCache::Save(uint64_t key, const std::vector<unsigned char>& data, Log& log) const {
    if (!enabled()) return;
    std::error_code error;
    // The error is not examined here; without a folder, opening the partial file fails and is
    // logged below.
    std::filesystem::create_directories(folder, error);
    std::filesystem::path file = FileFor(key);
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        // The enclosing block closes this stream before the rename, which Windows may refuse for
        // an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        Header header{};
        std::memcpy(header.magic, kMagic, sizeof(kMagic));
        header.format = kFormat;
        header.key = key;
        header.size = data.size();
        header.checksum = Checksum(data);
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!out) {
            log.Line("navmesh cache: cannot write " + partial.string());
            std::filesystem::remove(partial, error);
            return;
        }
    }
    // Both names lie in the same folder, so no data is copied, and an older file under this key is
    // replaced.
    std::filesystem::rename(partial, file, error);
    if (error) {
        log.Line("navmesh cache: cannot store " + file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
    }
}
