#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>

namespace lumora::test {

// Closes every modal message box that comes up while it lives, noting each box's text, so a
// test can drive code that shows an error and returns only when the user closes it. Each box
// is handled from a call of its own, outside the polling timer's slot, so a box that opens
// while another is being handled (a nested event loop) is found and closed too: nothing waits
// for a user forever.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || box == handling_)
                return;
            handling_ = box;
            QTimer::singleShot(0, box, [this, box] {
                const QString text = box->text();
                if (onBox)
                    onBox(text);
                shown.append(text);
                box->accept();
            });
        });
        poll_.start(10);
    }

    // The texts of the boxes closed so far, in the order they were closed.
    QStringList shown;
    // The same texts joined by " | ", readable in a failed expectation.
    std::string Shown() const { return shown.join(QStringLiteral(" | ")).toStdString(); }
    // Called with a box's text while the box is still open (before it is closed).
    std::function<void(const QString&)> onBox;

private:
    QTimer poll_;
    QPointer<QMessageBox> handling_;
};

} // namespace lumora::test
