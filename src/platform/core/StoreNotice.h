#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lumora {

// Something the user is to be told about a settings store file: what happened, to which file,
// and the details that go with it. The front-end words it in the user's language.
struct StoreNotice {
    enum class Kind {
        LinesUnread,     // some lines could not be read; the rest was, and they are kept
        MovedAside,      // no settings text at all: moved to `movedTo`, the defaults are used
        CannotMoveAside, // no settings text, and it could not be moved aside either
        Unreadable,      // the file cannot be read at all: left alone, the defaults are used
        ReadOnly,        // the file is read-only: left as it stands, changes are not stored
    };
    // At most this many line numbers are kept; `lineCount` counts them all.
    static constexpr std::size_t kMaxLines = 5;

    // Every member has an initializer, so that a designated initializer may leave any out.
    Kind kind = Kind::Unreadable;
    std::string path{};               // the store file
    std::vector<std::size_t> lines{}; // LinesUnread: the first unread lines (from 1), in order
    std::size_t lineCount = 0;        // LinesUnread: how many lines could not be read
    std::string movedTo{};            // MovedAside: where the file is now
    std::string reason{};             // why, as the reader or the system said it (English)
    bool operator==(const StoreNotice&) const = default;
};

} // namespace lumora
