#pragma once

#include <QString>

#include <exception>

namespace lumora {

// The text shown for `error`: a registry failure worded from the program's texts, what() of
// another standard exception, otherwise a fixed text ("Unknown exception"); an empty pointer
// gives the fixed text too.
QString ExceptionText(std::exception_ptr error);

// The program's standard error handler: writes the text of `error` to standard error and shows
// it in a message box titled with the application's display name, returning when the user
// closes the box. While one such box is open, a further error is only written to standard
// error, so a failing timer cannot stack up boxes; when unattended, errors only go to standard
// error. Never throws.
void ShowException(std::exception_ptr error);

// Writes `logLine` (or `text` when it is empty) to standard error and shows `text` in a warning
// box (not when unattended).
void ShowNotice(const QString& text, const QString& logLine = {});

// From now on errors and notices go to standard error only: the exit under way was asked for by
// a signal or by the end of the session, with nobody to close a message box.
void SetUnattended(bool on = true);
bool Unattended();

} // namespace lumora
