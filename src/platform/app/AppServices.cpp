/*
 * Gathers the device-facing helpers behind one service configured by a single settings object.
 * Most calls pass straight to a helper, while the platform, offline and installed-package answers
 * come from the settings. OnInput does the recurring work: it reaps link openers and feeds elapsed
 * real time to a simulated clock.
 */
#include "platform/app/AppServices.h"

#include <algorithm>

#include "platform/app/NetworkReachability.h"
#include "platform/app/Url.h"
#include "platform/runtime/Runtime.h"

namespace {

LocalClock MakeClock(const std::optional<SystemTime>& start) {
    return start ? LocalClock(*start) : LocalClock();
}

}  // namespace

// The parameter is moved from first, so the helpers read this->settings. Members initialise in
// declaration order, which means settings must stay declared ahead of them.
AppServices::AppServices(Runtime& runtime, AppSettings settings)
    : runtime(runtime),
      settings(std::move(settings)),
      opener(runtime.log(), this->settings.headless, this->settings.urlOpener),
      resources(runtime.log(), this->settings.assetsDir),
      dates(runtime.log(), this->settings.locale),
      clock_(MakeClock(this->settings.clockStart)),
      lastRealtime(runtime.time.realtimeSinceStartup) {}

Status AppServices::OpenURL(std::string_view url) {
    return opener.Open(url);
}

std::string AppServices::StorePageUrl(std::string_view packageId) const {
    return BuildUrl(settings.storeHost, "/store/apps/details", {{"id", std::string(packageId)}});
}

void AppServices::Quit() {
    runtime.Quit();
}

bool AppServices::IsInternetReachable() const {
    // The offline setting is tested first, so no socket is opened when it is on.
    return !settings.offline && HasInternetRoute();
}

Status AppServices::FindLaunchIntent(std::string_view packageName) const {
    if (settings.platform != AppPlatform::Android)
        return Status::Failed("there is no Android bridge on this platform");
    const auto& installed = settings.installedPackages;
    if (std::find(installed.begin(), installed.end(), packageName) == installed.end()) {
        return Status::Failed("no launch intent for \"" + std::string(packageName) + "\"");
    }
    return Status::Done();
}

void AppServices::OnInput(Runtime& rt) {
    opener.ReapFinished();
    double now = rt.time.realtimeSinceStartup;
    // Only the difference since the last call is added: 10.0 then 10.5 moves the clock by 0.5 s.
    // The constructor's starting value keeps earlier runtime out of the first difference.
    if (clock_.simulated()) clock_.Advance(now - lastRealtime);
    lastRealtime = now;
}
