// The toolkit's own texts follow the program's language: its standard buttons are Russian with
// the Russian translation installed, and English without one.
#include "ToolkitTranslation.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace lumora {
namespace {

QString CancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(ToolkitTranslation, RussianForRussianNoneForEnglish) {
    EXPECT_EQ(ToolkitTranslation(Language::en), nullptr);
    const QString english = CancelText();
    EXPECT_EQ(english, QStringLiteral("Cancel"));

    const std::unique_ptr<QTranslator> russian = ToolkitTranslation(Language::ru);
    ASSERT_NE(russian, nullptr) << "qtbase_ru.qm (qt6-translations-l10n) is not installed";
    ASSERT_TRUE(QCoreApplication::installTranslator(russian.get()));
    const QString translated = CancelText();
    QCoreApplication::removeTranslator(russian.get());
    EXPECT_EQ(translated, QStringLiteral("Отмена"));
    EXPECT_EQ(CancelText(), english);
}

} // namespace
} // namespace lumora
