#pragma once

// The message of a download notice in the interface language: the titles themselves for one or
// two of them, the count with its plural form for more.

#include "core/downloads/download_notices.h"

#include <QString>

namespace norvex {

class AppLocalizations;
class NumberFormatter;

QString noticeText(const AppLocalizations& l10n, const NumberFormatter& numbers, const DownloadNotice& notice);

}  // namespace norvex
