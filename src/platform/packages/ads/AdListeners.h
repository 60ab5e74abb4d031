#pragma once

#include <string>

#include "platform/packages/ads/AdErrors.h"

// What the ad SDK tells the game. Every notice arrives in the input step of a later frame,
// never inside the call that caused it, so a listener may call the SDK again from a notice.
// Listeners are held through ListenerRef and hear nothing once their object is destroyed.

class AdInitializationListener {
public:
    virtual ~AdInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error,
                                        const std::string& message) = 0;
};

class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                  const std::string& message) = 0;
};

class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    // The ad never went up; no other notice follows for this show.
    virtual void OnShowFailure(const std::string& placementId, AdShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& placementId) = 0;
    // The player clicked the advertisement itself (not its skip button).
    virtual void OnShowClick(const std::string& placementId) = 0;
    // The last notice of a show that started.
    virtual void OnShowComplete(const std::string& placementId, AdShowCompletion completion) = 0;
};
