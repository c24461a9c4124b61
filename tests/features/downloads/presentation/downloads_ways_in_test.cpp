// The ways a user reaches the downloads centre from the screens of this build: each control is
// driven as a user would, and the router must then show the centre.

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_notices_host.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/snack_bar.h"
#include "features/downloads/presentation/downloads_center_screen.h"
#include "features/onboarding/onboarding_test_support.h"
#include "support/await_future.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::OnboardingHarness;

using testing::spinUntil;

// The program's downloader, idle: the notices the test adds are the only events.
struct IdleDownloader {
    QTemporaryDir dir;
    QtHttpClient client;
    std::shared_ptr<FileDownloader> downloader =
        std::make_shared<FileDownloader>(client, dir.path(), dir.filePath(QStringLiteral("tasks.json")));
};

// A fresh first run, in `language`, with the downloader.
std::unique_ptr<OnboardingHarness> firstRun(IdleDownloader& d, LanguageSetting language = LanguageSetting::en) {
    std::vector<ProviderOverride> overrides;
    overrides.push_back(overrideValue(fileDownloaderProvider, d.downloader));
    return std::make_unique<OnboardingHarness>(
        testing::OnboardingOptions{.language = language, .overrides = std::move(overrides)});
}

QString routePath(OnboardingHarness& h) {
    return QUrl(h.location()).path();
}

// The control of one place; `host` keeps what the place needs alive while the test drives it.
struct Place {
    const char* name;
    std::function<QAbstractButton*(OnboardingHarness&, std::shared_ptr<QObject>& host)> control;
};

QAbstractButton* editionStepButton(OnboardingHarness& h, std::shared_ptr<QObject>&) {
    h.go(u"/onboarding/edition"_s);
    return h.screen() ? h.screen()->findChild<KitButton*>(u"download-all"_s) : nullptr;
}

QAbstractButton* finishedNoticeAction(OnboardingHarness& h, std::shared_ptr<QObject>& host) {
    h.go(u"/onboarding/edition"_s);
    BackgroundDownloads& downloads = h.container->read(backgroundDownloadsProvider);
    auto* notices = new DownloadNoticesHost(*h.container, h.root);
    host.reset(notices);
    notices->applicationStateChanged(Qt::ApplicationActive);
    downloads.notices().addFinished(u"Warsh"_s);
    const auto bar = [&] { return h.window->findChild<SnackBar*>(u"download-notice"_s); };
    // The notice comes after the batch's quiet delay.
    if (!spinUntil([&] { return bar() != nullptr; })) return nullptr;
    return bar()->actionButton();
}

TEST(DownloadsWaysIn, EachPlaceLeadsToTheCentreAndBack) {
    const Place places[] = {
        {"the first run's edition step", editionStepButton},
        {"the notice of a finished download", finishedNoticeAction},
    };
    for (const Place& place : places) {
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::string(place.name) + (arabic ? " in Arabic" : " in English"));
            IdleDownloader d;
            const std::unique_ptr<OnboardingHarness> run =
                firstRun(d, arabic ? LanguageSetting::ar : LanguageSetting::en);
            OnboardingHarness& h = *run;
            std::shared_ptr<QObject> host;
            QAbstractButton* control = place.control(h, host);
            ASSERT_NE(control, nullptr);
            EXPECT_TRUE(control->text().startsWith(arabic ? u"مركز التحميلات"_s : u"Downloads Center"_s))
                << control->text().toStdString();
            QTest::mouseClick(control, Qt::LeftButton);
            ASSERT_TRUE(spinUntil([&] { return routePath(h) == u"/downloads"; })) << h.location().toStdString();
            h.settle();
            EXPECT_TRUE(h.root->currentPage()->findChild<DownloadsCenterScreen*>() ||
                        qobject_cast<DownloadsCenterScreen*>(h.root->currentPage()));
            // Over the step, not in its place: back returns to it.
            ASSERT_TRUE(h.router().canPop());
            (void)h.router().pop();
            EXPECT_TRUE(spinUntil([&] { return routePath(h) == u"/onboarding/edition"; }));
        }
    }
}

TEST(DownloadsWaysIn, ANoticeShownOverTheCentreDoesNotOpenItAgain) {
    IdleDownloader d;
    const std::unique_ptr<OnboardingHarness> run = firstRun(d);
    OnboardingHarness& h = *run;
    std::shared_ptr<QObject> host;
    QAbstractButton* action = finishedNoticeAction(h, host);
    ASSERT_NE(action, nullptr);
    h.go(u"/downloads"_s);
    const qsizetype depth = h.router().stack().size();
    QTest::mouseClick(action, Qt::LeftButton);
    h.settle();
    EXPECT_EQ(h.router().stack().size(), depth);
    EXPECT_EQ(routePath(h), u"/downloads"_s);
}

}  // namespace
}  // namespace norvex
