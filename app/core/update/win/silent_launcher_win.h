#pragma once

// Plain Win32: starts a downloaded installer silently, detached from this process.

#include <string>

namespace norvex {

// The command line of the silent install: the installer's path in quotes, then exactly the two
// arguments "/S" and "/RELAUNCH".
std::wstring silentInstallerCommandLine(const std::wstring& installer);

// Starts the installer as a detached process (no console, no inherited handles, not waited
// for). False with `error` set when it cannot be started.
bool startSilentInstaller(const std::wstring& installer, std::wstring& error);

}  // namespace norvex
