#pragma once

#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora::test {

// Runs the binary's GoogleTest tests inside an application of type `App`: without a display
// unless QT_QPA_PLATFORM names one, and with private XDG folders, so that nothing a test writes
// reaches the user's settings. QtTestMain.cpp runs them in a plain QApplication; a binary that
// needs the program's own application class calls this from its own main.
template <class App = QApplication>
int RunQtTests(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    const QByteArray root = home.path().toLocal8Bit();
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_RUNTIME_DIR", root);
    App app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace lumora::test
