#pragma once

#include "TmdURLLabelLogic.h"

#include <string>

namespace lumora {

// The Windows shell's side of the hyperlink label: whether a handler for a kind of link is
// registered, and opening an address with the shell's "open" verb.

// The command that opens files of `extension` (".html"): the default value of
// HKEY_CLASSES_ROOT\<type>\shell\open\command for the extension's file type, or of
// <extension>\shell\open\command when it names none; empty when a key is missing. No key is
// created.
std::wstring FindShellCommand(const std::wstring& extension);

// Web links: commands for both ".html" and ".htm". Mail links: MAPI32.DLL loads.
bool HasShellHandler(TmdLinkType type);

// Hands `target` to ShellExecuteW with the verb "open", no parameters, no directory and no
// owner: the registered handler receives the address itself, never a command line built from
// it. The result is ignored.
void OpenWithShell(const std::string& target);

} // namespace lumora
