// The search tool's command line; see search_tool.h.

#include "search/search_tool.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// The tool's stderr holds its own one-line answer only; the providers' log lines stay out.
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessage);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = norvex::runSearchTool(app.arguments().mid(1), QStringLiteral(NORVEX_BUILT_CONTENT_DB), out, err);
    out.flush();
    err.flush();
    return code;
}
