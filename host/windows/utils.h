#pragma once

#include <string>
#include <vector>

// Attaches to the parent's console, or under a debugger makes a new one, so diagnostics can be
// read; the standard streams are reopened on it.
void AttachOrCreateConsole();

// The process's command-line arguments after the program path, as UTF-8 (empty when the command
// line cannot be split).
std::vector<std::string> CommandLineArgumentsUtf8();
// The same for a given command line.
std::vector<std::string> CommandLineArgumentsUtf8(const wchar_t* commandLine);

// Strict conversions: invalid input gives an empty text.
std::string Utf8FromWide(const wchar_t* text);
std::wstring WideFromUtf8(const std::string& text);
