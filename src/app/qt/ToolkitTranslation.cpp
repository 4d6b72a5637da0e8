/*
 * Builds a translator for the toolkit's qtbase catalogue in the chosen language, looked up in Qt's
 * translations folder.
 */
#include "ToolkitTranslation.h"

#include <QLibraryInfo>
#include <QLocale>

namespace lumora {

std::unique_ptr<QTranslator> ToolkitTranslation(Language language) {
    if (language == Language::en)
        return nullptr;
    const std::string_view code = LanguageCode(language);
    auto translator = std::make_unique<QTranslator>();
    // A failed load means the catalogue is not there, so the caller gets null rather than an empty
    // translator.
    if (!translator->load(
            QLocale(QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()))),
            QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return translator;
}

} // namespace lumora
