/*
 * Checks how errors become text and boxes. ExceptionText maps a std::exception to its what() text,
 * and anything else, an empty pointer included, to one fallback string. GuardHandler runs a body
 * and reports success; on a standard exception it shows a box and returns false, and it rethrows
 * everything else. ShowException opens no second box while one is open. MessageBoxCloser records
 * the text of each box shown.
 */
#include "ErrorReport.h"
#include "GuardHandler.h"

#include "MessageBoxCloser.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumora {
namespace {

TEST(ErrorReport, ExceptionTextNamesStandardExceptionsOnly) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        QString text;
    };
    // The UTF-8 case checks that multibyte what() text survives into QString; an int payload and
    // an empty exception_ptr both fall back to the same text.
    const Case cases[] = {
        {"runtime_error",
         std::make_exception_ptr(std::runtime_error("Failed to create key Options")),
         QStringLiteral("Failed to create key Options")},
        {"logic_error", std::make_exception_ptr(std::logic_error("x")), QStringLiteral("x")},
        {"utf-8 text", std::make_exception_ptr(std::runtime_error("нет места")),
         QStringLiteral("нет места")},
        {"not an exception", std::make_exception_ptr(42), QStringLiteral("Неизвестная ошибка")},
        {"no error", std::exception_ptr(), QStringLiteral("Неизвестная ошибка")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExceptionText(c.error), c.text);
    }
}

TEST(ErrorReport, GuardRunsTheBodyAndReportsSuccess) {
    test::MessageBoxCloser boxes;
    int runs = 0;
    EXPECT_TRUE(GuardHandler([&runs] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST(ErrorReport, GuardStopsAStandardExceptionAndShowsItsText) {
    test::MessageBoxCloser boxes;
    bool after = false;
    EXPECT_FALSE(GuardHandler([&after] {
        throw std::runtime_error("Failed to set data for 'Left'");
        // Unreachable after the throw; the EXPECT_FALSE below proves the body stopped there.
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_EQ(boxes.Shown(), "Failed to set data for 'Left'");
}

TEST(ErrorReport, GuardLeavesOtherExceptionsToTheLastResort) {
    test::MessageBoxCloser boxes;
    // An int is no std::exception, so the guard rethrows it without a box and EXPECT_THROW catches
    // it as int.
    EXPECT_THROW(GuardHandler([] { throw 42; }), int);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST(ErrorReport, AnErrorWhileABoxIsOpenOpensNoSecondBox) {
    test::MessageBoxCloser boxes;
    int nested = 0;
    // The counter lets only the first callback raise a nested error, so a box that did open could
    // not recurse without end.
    boxes.onBox = [&nested](const QString&) {
        // Still inside the first box's event loop.
        if (nested++ == 0)
            ShowException(std::make_exception_ptr(std::runtime_error("second")));
    };
    ShowException(std::make_exception_ptr(std::runtime_error("first")));
    EXPECT_EQ(boxes.Shown(), "first");
    // Once the first box is closed, the next error is shown again.
    ShowException(std::make_exception_ptr(std::runtime_error("third")));
    // Shown joins the recorded texts with " | "; "second" is absent because it arrived while
    // "first" was still open.
    EXPECT_EQ(boxes.Shown(), "first | third");
}

} // namespace
} // namespace lumora
