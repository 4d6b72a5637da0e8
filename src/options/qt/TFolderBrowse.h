#pragma once

#include <QString>

class QWidget;

namespace lumora {

// Lets the user choose a folder in the system's folder dialog, opened on the folder chosen
// last (or the one set in Directory).
class TFolderBrowse {
public:
    // The folder the dialog opens on (when it names an existing folder), and after a confirmed
    // run the folder chosen, as a full path without a trailing "/".
    const QString& Directory() const { return directory_; }
    void SetDirectory(const QString& directory) { directory_ = directory; }

    // The dialog's caption.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Runs the dialog, modal to `owner` (may be null). Returns true when the user confirmed a
    // folder, which is then in Directory; false when cancelled, with Directory unchanged.
    bool Execute(QWidget* owner);

private:
    QString directory_;
    QString title_;
};

} // namespace lumora
