/*
 * Runs a modal Qt folder dialog that opens on directory_ when that names an existing folder. On
 * acceptance it stores the first chosen path as a cleaned absolute path.
 */
#include "TFolderBrowse.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace lumora {

bool TFolderBrowse::Execute(QWidget* owner) {
    QFileDialog dialog(owner, title_);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A folder that does not exist leaves the dialog's own choice.
    if (!directory_.isEmpty() && QFileInfo(directory_).isDir())
        dialog.setDirectory(directory_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return false;
    // cleanPath removes a trailing separator and any "." or ".." parts; for example, "a/b/../c/"
    // becomes "a/c".
    directory_ = QDir::cleanPath(QFileInfo(chosen.first()).absoluteFilePath());
    return true;
}

} // namespace lumora
