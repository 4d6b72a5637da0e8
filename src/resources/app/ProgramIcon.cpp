/*
 * Gathers seven bundled PNG sizes into one icon; Qt draws whichever size fits best.
 */
#include "ProgramIcon.h"

namespace lumora {

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        icon.addFile(QStringLiteral(":/app/lumora-clock-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace lumora
