#pragma once

#include <string>

// Where the banner sits on the screen.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Center
};

// The banner as the desktop draws it: a strip of house advertising at `position` while visible.
struct AdBanner {
    BannerPosition position = BannerPosition::BottomCenter;
    // The placement last shown; empty until a banner was shown.
    std::string placementId;
    bool visible = false;
};
