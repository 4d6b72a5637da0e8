/*
 * Builds and maintains the login autostart desktop entry. DefaultEntryFile derives the path from
 * the XDG config home. FormatEntry builds the entry text, with the program path quoted by
 * QuoteExecArgument. Enable writes that text only when the file holds something else, Disable
 * deletes the file and Exists stats it; all three do nothing, or report no entry, when the path is
 * empty.
 */
#include "AutostartEntry.h"

#include "AtomicFile.h"
#include "FileSystem.h"
#include "UserPaths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

AutostartEntry::AutostartEntry(std::string entryFile) : entryFile_(std::move(entryFile)) {}

std::string AutostartEntry::DefaultEntryFile() {
    const std::string config = XdgConfigHome();
    // An empty config directory yields an empty path, which Enable, Disable and Exists treat as
    // having no entry file.
    return config.empty() ? std::string() : config + "/autostart/Quillbeck.desktop";
}

std::string AutostartEntry::QuoteExecArgument(std::string_view argument) {
    // First the Exec quoting rules, then the general escapes of a desktop file's string values.
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        // A percent sign is doubled so it is not read as a field code: 50%off becomes 50%%off.
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    // This pass escapes the already quoted text, so a backslash added above is doubled again: the
    // path a"b is written to the file as "a\\"b".
    for (char c : quoted) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string AutostartEntry::FormatEntry(std::string_view programFile) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lumora Clock\n"
           "Exec=" +
           QuoteExecArgument(programFile) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

std::string AutostartEntry::Enable(std::string_view programFile) {
    if (entryFile_.empty())
        return "no autostart directory";
    const std::string text = FormatEntry(programFile);
    // Reads no more than the new text's size, which is all the comparison needs.
    const FileBytes current = ReadFileBytes(entryFile_, text.size());
    // An identical entry is left as it is, so enabling again rewrites nothing.
    if (current.Ok() && std::string(current.bytes.begin(), current.bytes.end()) == text)
        return {};
    // The parent directory is created first; a path with no slash skips that step.
    const std::size_t slash = entryFile_.rfind('/');
    std::string error =
        slash == std::string::npos ? std::string() : MakeDirectories(entryFile_.substr(0, slash));
    if (!error.empty())
        return error;
    // An entry that is no regular file (a link to /dev/null, a common way to switch it off) is
    // the user's choice and stays; a read-only entry is reported, like a read-only folder.
    const FileWriteResult written = WriteFileSafely(entryFile_, text, OtherFileWrite::kLeaveAlone);
    if (written.status == FileWriteResult::Status::kNotRegular)
        return {};
    return written.error;
}

void AutostartEntry::Disable() {
    if (!entryFile_.empty())
        unlink(entryFile_.c_str());
}

bool AutostartEntry::Exists() const {
    struct stat st {};
    return !entryFile_.empty() && stat(entryFile_.c_str(), &st) == 0;
}

} // namespace lumora
