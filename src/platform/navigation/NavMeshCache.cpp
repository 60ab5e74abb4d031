#include "platform/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/runtime/Log.h"

namespace {

constexpr char kMagic[4] = {'Z', 'N', 'A', 'V'};
// Bumped whenever the builder changes what it makes from the same input.
constexpr uint32_t kFormat = 2;

struct Header {
    char magic[4];
    uint32_t format;
    uint64_t key;
    uint64_t size;
};

class Fnv1a {
public:
    void Add(const void* bytes, size_t count) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Add(const T& value) {
        Add(&value, sizeof(value));
    }
    uint64_t value() const { return hash; }

private:
    uint64_t hash = 14695981039346656037ull;
};

}  // namespace

uint64_t NavMeshKey(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    Fnv1a h;
    h.Add(kFormat);
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.regionMinSize, s.regionMergeSize, s.edgeMaxLength, s.edgeMaxError, s.detailSampleDistance,
                    s.detailSampleMaxError}) {
        h.Add(f);
    }
    h.Add(s.layerMask);
    h.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(float));
    h.Add(geometry.triangles.data(), geometry.triangles.size() * sizeof(int));
    return h.value();
}

std::filesystem::path NavMeshCache::FileFor(uint64_t key) const {
    char name[32];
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
    bool sound = in && std::memcmp(header.magic, kMagic, sizeof(kMagic)) == 0 && header.format == kFormat &&
                 header.key == key && header.size > 0 && header.size < (uint64_t(1) << 31);
    if (sound) {
        data.resize(size_t(header.size));
        in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
        sound = bool(in) && in.peek() == std::char_traits<char>::eof();
    }
    if (!sound) {
        log.Line("navmesh cache file " + file.string() + " is damaged; building again");
        data.clear();
        return false;
    }
    return true;
}

void NavMeshCache::Save(uint64_t key, const std::vector<unsigned char>& data, Log& log) const {
    if (!enabled()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::path file = FileFor(key);
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        Header header{};
        std::memcpy(header.magic, kMagic, sizeof(kMagic));
        header.format = kFormat;
        header.key = key;
        header.size = data.size();
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!out) {
            log.Line("navmesh cache: cannot write " + partial.string());
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        log.Line("navmesh cache: cannot store " + file.string() + ": " + error.message());
        std::filesystem::remove(partial, error);
    }
}
