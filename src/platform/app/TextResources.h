#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class Log;

// The texts shipped with the game in its assets folder ("Missions" is assets/Missions.xml).
class TextResources {
public:
    // `folder` holds the resources; the log must outlive this.
    TextResources(Log& log, std::filesystem::path folder);

    // The whole text of resource `name`: the file name + ".xml", else name + ".txt", in the
    // folder. Nothing, with a log line saying where it looked, when neither file can be read or
    // the name is not a plain file name (empty, ".", "..", or with a slash).
    std::optional<std::string> Load(std::string_view name) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    Log& log;
    std::filesystem::path folder_;
};
