/*
 * Checks that ShowStoreNotices turns each notice into one message box whose text equals
 * StoreNoticeText for the current language, and writes one English line per notice to standard
 * error. The same two notices run under Russian and then English, with boxes caught by
 * MessageBoxCloser and standard error caught by GoogleTest's capture.
 */
#include "StoreNoticeBox.h"

#include "ErrorReport.h"
#include "MessageBoxCloser.h"
#include "StoreNoticeText.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumora {
namespace {

// Each notice is one box in the chosen language and one English line on standard error.
TEST(StoreNoticeBox, EachNoticeIsOneBoxInTheChosenLanguageAndOneEnglishLine) {
    const std::string path = "/tmp/quillbeck/user.reg";
    std::vector<StoreNotice> notices(2);
    notices[0].kind = StoreNotice::Kind::LinesUnread;
    notices[0].path = path;
    notices[0].lines = {5};
    notices[0].lineCount = 1;
    notices[0].reason = "unexpected text";
    notices[1].kind = StoreNotice::Kind::ReadOnly;
    notices[1].path = path;
    // The text language is global to the process, so it is saved here and put back at the end for
    // the tests that run later.
    const Language before = TextLanguage();
    for (const Language language : {Language::ru, Language::en}) {
        SCOPED_TRACE(std::string(LanguageCode(language)));
        SetTextLanguage(language);
        test::MessageBoxCloser boxes;
        testing::internal::CaptureStderr();
        ShowStoreNotices(notices);
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(boxes.shown.size(), 2) << boxes.Shown();
        for (std::size_t i = 0; i < notices.size(); ++i) {
            EXPECT_EQ(boxes.shown[static_cast<qsizetype>(i)].toStdString(),
                      StoreNoticeText(notices[i], language));
            const std::string line = "lumora-clock: " + StoreNoticeLogLine(notices[i]) + "\n";
            // Equal first and last positions mean the line appears at most once; the check after
            // it rules out zero.
            EXPECT_EQ(said.find(line), said.rfind(line)) << said;
            EXPECT_NE(said.find(line), std::string::npos) << said;
        }
        const bool cyrillic = boxes.shown[0].contains(QChar(0x0421)); // "С" of "Строку"
        EXPECT_EQ(cyrillic, language == Language::ru) << boxes.Shown();
        EXPECT_EQ(said.find("\xD0"), std::string::npos) << "standard error stays English";
    }
    SetTextLanguage(before);
}

} // namespace
} // namespace lumora
