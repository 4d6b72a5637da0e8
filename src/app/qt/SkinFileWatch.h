#pragma once

#include <QObject>

#include <memory>
#include <string>

class QTimer;

namespace lumora {

class TDirMon;

// Follows the files of the clock's skin, so that a skin author sees an edit on screen: when a
// file of the skin's folder (the folder of a digit picture, or the skin directory itself) is
// written, created, deleted or renamed, `changed` is emitted once the changes have settled, a
// quarter of a second after the last. A worker blocked on the system's change notification does
// the watching, so an idle clock pays nothing. A folder that cannot be watched (missing, no
// change notification left) is not followed, and nothing is reported.
class SkinFileWatch final : public QObject {
    Q_OBJECT

public:
    explicit SkinFileWatch(QObject* parent = nullptr);
    ~SkinFileWatch() override;

    // Follows the folder of the skin at `skinPath` (a path ending in "/" is a skin directory;
    // anything else names a file). An empty path follows nothing. The same folder again keeps
    // the running watch.
    void Follow(const std::string& skinPath);
    // The folder followed now, or empty.
    const std::string& Folder() const { return folder_; }

    // The skin folder of `skinPath` as Follow takes it: the directory itself for a path ending
    // in "/", the folder that holds the file otherwise; empty for an empty path.
    static std::string FolderOf(const std::string& skinPath);

signals:
    void changed();

private:
    std::unique_ptr<TDirMon> monitor_;
    QTimer* settle_ = nullptr;
    std::string folder_;
};

} // namespace lumora
