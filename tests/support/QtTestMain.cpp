// The main of the Qt widget tests: every test in an offscreen QApplication.
#include "QtTestMain.h"

int main(int argc, char** argv) {
    return lumora::test::RunQtTests(argc, argv);
}
