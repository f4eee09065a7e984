#pragma once
// The checks a picture file goes through before and after loading.

#include <string>

enum class FaxFileCheck { Missing, TooShort, Loadable };

// Shorter than this cannot be a received fax.
inline constexpr long long kMinimumFaxFileBytes = 2048;

FaxFileCheck CheckFaxFile(const std::string& path);

enum class LoadedPicture { Usable, Empty, Invalid };

// A picture with no rows means nothing could be loaded; that is checked
// before validity, so an unreadable file reports an empty picture.
LoadedPicture JudgeLoadedPicture(int height, bool valid);
