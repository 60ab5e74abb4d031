#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/AppPlatform.h"
#include "platform/app/LocalClock.h"
#include "platform/app/LocalDateFormat.h"
#include "platform/app/TextResources.h"
#include "platform/app/TimeSpan.h"
#include "platform/app/UrlOpener.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Status.h"

class Runtime;

struct AppSettings {
    // The persistent data folder (mission definitions, analytics). Made by the caller, who also
    // proves it writable (AppPaths::EnsureWritableFolder).
    std::filesystem::path dataDir;
    // Where the text resources are.
    std::filesystem::path assetsDir = "assets";
    // Links are only logged, never opened.
    bool headless = false;
    // Report no internet whatever the machine has.
    bool offline = false;
    // The host of the store's web pages.
    std::string storeHost = "play.google.com";
    // The culture for dates; "" is the user's environment.
    std::string locale;
    // A simulated wall clock starting here (headless runs, tests); the machine's clock when unset.
    std::optional<SystemTime> clockStart;
    AppPlatform platform = AppPlatform::LinuxDesktop;
    // What the phone's package manager would report as installed. Consulted only when platform
    // is Android, which lets tests play a phone; a desktop has no such packages.
    std::vector<std::string> installedPackages;
    // The program that opens links, looked up on PATH.
    std::string urlOpener = "xdg-open";
};

// What the game asks of the device it runs on: links, quitting, the network, its folders and
// texts, which platform it is, the Android bridge, and the local date and time.
class AppServices : public Service {
public:
    // The runtime must outlive this (it is normally added to that runtime).
    AppServices(Runtime& runtime, AppSettings settings);

    // ---- Links --------------------------------------------------------------------------------
    // Opens an http or https link in the browser; see UrlOpener::Open for refusals and headless.
    Status OpenURL(std::string_view url);
    // The store's web page of an app: https://<storeHost>/store/apps/details?id=<packageId>,
    // the id percent-encoded (an empty id gives "?id=").
    std::string StorePageUrl(std::string_view packageId) const;

    // ---- The application ----------------------------------------------------------------------
    // Ends the game after the current frame.
    void Quit();
    // Any route to the internet right now; always false when offline.
    bool IsInternetReachable() const;
    const std::filesystem::path& persistentDataPath() const { return settings.dataDir; }
    // See TextResources::Load: "Missions" reads assets/Missions.xml (or .txt).
    std::optional<std::string> LoadTextResource(std::string_view name) const {
        return resources.Load(name);
    }
    AppPlatform platform() const { return settings.platform; }

    // ---- The Android bridge -------------------------------------------------------------------
    // Done when the current activity's package manager knows a launch intent for the package,
    // that is, the app is installed. Failed, saying why, otherwise; off Android there is no
    // bridge and every package counts as not installed.
    Status FindLaunchIntent(std::string_view packageName) const;

    // ---- Local date and time ------------------------------------------------------------------
    SystemTime Now() const { return clock_.Now(); }
    // The moment in the culture's general date and long time pattern, and back (see
    // LocalDateFormat); a text that does not parse is a failed result, never a crash.
    std::string FormatLocalDateTime(SystemTime moment) const { return dates.Format(moment); }
    DateTimeParse ParseLocalDateTime(std::string_view text) const { return dates.Parse(text); }
    static TimeSpan Elapsed(SystemTime from, SystemTime to) { return TimeSpan::Between(from, to); }
    LocalClock& clock() { return clock_; }
    const LocalDateFormat& dateFormat() const { return dates; }

    // Collects finished link openers; moves a simulated clock on by the frame's real time.
    void OnInput(Runtime& runtime) override;

private:
    Runtime& runtime;
    AppSettings settings;
    UrlOpener opener;
    TextResources resources;
    LocalDateFormat dates;
    LocalClock clock_;
    double lastRealtime = 0;
};
