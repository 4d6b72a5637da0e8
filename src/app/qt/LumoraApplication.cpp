#include "LumoraApplication.h"

#include "ErrorReport.h"

#include <exception>

namespace lumora {

LumoraApplication::LumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool LumoraApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
    }
    return false;
}

} // namespace lumora
