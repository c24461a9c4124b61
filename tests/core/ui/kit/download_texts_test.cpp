/*
 * Checks the texts that downloads show and how errors are sorted into the kinds behind those
 * texts. An exception, or a task's status with its stored failure, gives a kind; the kind gives a
 * sentence in English and Arabic; and the row's subtitle puts a prefix before that sentence. The
 * last test takes a failure through JSON and back, so that a stored record still leads to the
 * right sentence.
 */
#include "core/ui/kit/download_texts.h"

#include "core/downloads/download_failure_texts.h"
#include "core/json/json.h"
#include "core/net/http_client.h"
#include "core/ui/number_formatter.h"
#include "core/util/disk_space.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// A megabyte is 1,000,000 bytes, always with one decimal, so 0 reads 0.0 and 134,489,900 is
// 134.4899, rounded to 134.5. The Arabic texts change the digits and the decimal sign. The last
// size does not fit in 32 bits.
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

// Every kind of failure gives a sentence for a reader in both languages; none of them names a
// host, a path or a library's message.
TEST(DownloadFailureTexts, EachKindHasItsSentenceInBothLanguages) {
    // A kind added to the enum needs a row here with both sentences, since the loop checks just
    // the kinds listed.
    const struct {
        DownloadFailureKind kind;
        QString english;
        QString arabic;
    } cases[] = {
        {DownloadFailureKind::connection, u"No connection to the download server. Check the network and try again."_s,
         u"لا اتصال بخادم التنزيل. تحقّق من الشبكة ثم حاول مرة أخرى."_s},
        {DownloadFailureKind::diskFull,
         u"There is not enough free space on the disk to install the pack. Free up some space and try again."_s,
         u"لا توجد مساحة فارغة كافية على القرص لتثبيت الحزمة. حرِّر بعض المساحة ثم حاول مرة أخرى."_s},
        {DownloadFailureKind::notSaved, u"The download could not be saved on this computer. Please try again."_s,
         u"تعذّر حفظ التنزيل على هذا الجهاز. يُرجى المحاولة مرة أخرى."_s},
        {DownloadFailureKind::notFound, u"The file is not on the download server."_s,
         u"الملف غير موجود على خادم التنزيل."_s},
        {DownloadFailureKind::server, u"The download server did not answer as it should. Try again later."_s,
         u"لم يُجب خادم التنزيل كما ينبغي. حاول مرة أخرى لاحقًا."_s},
        {DownloadFailureKind::damaged, u"The download is damaged. Please try again."_s,
         u"التنزيل تالف. يُرجى المحاولة مرة أخرى."_s},
        {DownloadFailureKind::unknown, u"The download could not be completed. Please try again."_s,
         u"تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى."_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(downloadFailureText(c.kind).english(), c.english) << toName(c.kind).toStdString();
        EXPECT_EQ(downloadFailureText(c.kind).arabic(), c.arabic) << toName(c.kind).toStdString();
        // The row's subtitle: the prefix and the reason.
        EXPECT_EQ(downloadFailedText(downloadFailureText(c.kind), false), u"Download failed: "_s + c.english);
        EXPECT_EQ(downloadFailedText(downloadFailureText(c.kind), true), u"تعذّر التحميل: "_s + c.arabic);
    }
}

// A null reason and one made of blanks both count as missing and get the sentence of the unknown
// kind, so the prefix never stands alone. A real reason is kept word for word.
TEST(DownloadFailureTexts, ASubtitleWithoutAReasonStillSaysWhy) {
    for (const QString& reason : {QString(), u"  "_s}) {
        EXPECT_EQ(downloadFailedText(reason, false),
                  u"Download failed: The download could not be completed. Please try again."_s);
        EXPECT_EQ(downloadFailedText(reason, true), u"تعذّر التحميل: تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى."_s);
    }
    EXPECT_EQ(downloadFailedText(u"The download is damaged. Please try again."_s, false),
              u"Download failed: The download is damaged. Please try again."_s);
}

TEST(DownloadFailureTexts, FailuresOfTheNetworkAndTheDiskFindTheirKind) {
    // Four ways the network can fail share the kind connection, while a cancelled request is not a
    // network fault and reads as unknown. A DownloadError brings its own kind with it.
    const struct {
        const char* what;
        std::exception_ptr error;
        DownloadFailureKind kind;
    } cases[] = {
        {"no such host", std::make_exception_ptr(HttpError(HttpFailureKind::hostNotFound, u"Host a.b not found"_s)),
         DownloadFailureKind::connection},
        {"refused", std::make_exception_ptr(HttpError(HttpFailureKind::connectionRefused, u"refused"_s)),
         DownloadFailureKind::connection},
        {"no answer", std::make_exception_ptr(HttpError(HttpFailureKind::timeout, u"timeout"_s)),
         DownloadFailureKind::connection},
        {"broken off", std::make_exception_ptr(HttpError(HttpFailureKind::brokenResponse, u"cut"_s)),
         DownloadFailureKind::connection},
        {"cancelled", std::make_exception_ptr(HttpError(HttpFailureKind::canceled, u"cancelled"_s)),
         DownloadFailureKind::unknown},
        {"full disk", std::make_exception_ptr(DiskFullError(u"Cannot write x: the disk is full"_s)),
         DownloadFailureKind::diskFull},
        {"its own kind", std::make_exception_ptr(DownloadError(u"HTTP 503"_s, DownloadFailureKind::server)),
         DownloadFailureKind::server},
        {"anything else", std::make_exception_ptr(NorvexError(u"Could not create /x"_s)), DownloadFailureKind::unknown},
        {"nothing", std::exception_ptr(), DownloadFailureKind::unknown},
    };
    // The null pointer in the last row has to be recognised before any rethrow, because rethrowing
    // a null exception_ptr is undefined behaviour.
    for (const auto& c : cases) EXPECT_EQ(downloadFailureKindOf(c.error), c.kind) << c.what;

    // Without a stored failure the status alone decides, and a plain failed status says no more
    // than unknown.
    EXPECT_EQ(downloadFailureKindOf(TaskStatus::notFound, std::nullopt), DownloadFailureKind::notFound);
    EXPECT_EQ(downloadFailureKindOf(TaskStatus::failed, std::nullopt), DownloadFailureKind::unknown);
    // A stored failure wins over the status: its kind is server, and neither notFound nor the 404
    // beside it changes that.
    EXPECT_EQ(downloadFailureKindOf(TaskStatus::notFound, DownloadFailure{u"x"_s, 404, DownloadFailureKind::server}),
              DownloadFailureKind::server);
}

TEST(DownloadFailureTexts, AStoredFailureKeepsItsKindAndAnOldOneReadsAsUnknown) {
    TaskRecord record;
    record.task.taskId = u"a"_s;
    record.status = TaskStatus::failed;
    record.failure = DownloadFailure{u"Cannot write /d/a.part: the disk is full"_s, -1, DownloadFailureKind::diskFull};
    // The whole record is compared, so any field set above that is lost on the way out or back
    // fails the test, not just the kind.
    EXPECT_EQ(recordFromJson(recordToJson(record), u"test"_s), record);

    Json old = recordToJson(record);
    // First the key is missing, then it holds a name that no kind has. Both must read as unknown
    // and keep the rest of the failure, so a stored record stays readable whichever kinds the
    // program knows.
    old["failure"].erase("kind");
    EXPECT_EQ(recordFromJson(old, u"test"_s).failure->kind, DownloadFailureKind::unknown);
    old["failure"]["kind"] = "noSuchKind";
    EXPECT_EQ(recordFromJson(old, u"test"_s).failure->kind, DownloadFailureKind::unknown);
}

}  // namespace
}  // namespace norvex
