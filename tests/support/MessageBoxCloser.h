#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>

namespace lumora::test {

// Closes every modal message box that comes up while it lives, noting each box's text, so a
// test can drive code that shows an error and returns only when the user closes it. A box
// nested in another's event loop is closed too, so nothing waits for a user forever.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (onBox)
                    onBox(box->text());
                shown.append(box->text());
                box->accept();
            }
        });
        poll_.start(10);
    }

    // The texts of the boxes closed so far, in order.
    QStringList shown;
    // The same texts joined by " | ", readable in a failed expectation.
    std::string Shown() const { return shown.join(QStringLiteral(" | ")).toStdString(); }
    // Called with a box's text while the box is still open (before it is closed).
    std::function<void(const QString&)> onBox;

private:
    QTimer poll_;
};

} // namespace lumora::test
