#include "core/ui/kit/download_texts.h"

#include "core/ui/number_formatter.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(DownloadTexts, MegabytesWithOneDecimalInTheInterfaceDigits) {
    const struct {
        qint64 bytes;
        bool arabic;
        QString text;
    } cases[] = {
        {65'600'000, false, u"65.6"_s},
        {12'000'000, true, u"١٢٫٠"_s},
        {0, false, u"0.0"_s},
        {134'489'900, false, u"134.5"_s},
        {134'489'900, true, u"١٣٤٫٥"_s},
        {3'000'000'000'000LL, false, u"3000000.0"_s},  // 64-bit sizes
    };
    for (const auto& c : cases) EXPECT_EQ(megabytesText(c.bytes, NumberFormatter(c.arabic)), c.text) << c.bytes;
}

}  // namespace
}  // namespace norvex
