#pragma once

// What the game runs on. The game asks only "is this an iPhone?" and "is this Android?"; this
// build is neither.
enum class AppPlatform { IPhone, Android, LinuxDesktop };
