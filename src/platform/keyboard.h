#pragma once

enum class LockKey { Caps, Num, Scroll };

/// False also where the window system does not tell.
bool isLockKeyOn(LockKey key);
