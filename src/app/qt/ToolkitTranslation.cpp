#include "ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lumora {

bool InstallToolkitTranslation(QCoreApplication& app, Language language) {
    if (language == Language::en)
        return true;
    auto* translator = new QTranslator(&app);
    const QLocale locale(QString::fromUtf8(LanguageCode(language).data(),
                                           static_cast<qsizetype>(LanguageCode(language).size())));
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace lumora
