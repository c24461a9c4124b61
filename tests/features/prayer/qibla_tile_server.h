#pragma once

// A loopback tile service for the qibla map's tests: it answers "/{z}/{x}/{y}.png" with a PNG
// that shows the three numbers, counts the requests and keeps their User-Agent, and on demand
// answers 404 or 500, sends bytes that are no PNG or too many, or stalls until released.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

namespace norvex::testing {

enum class TileAnswer { png, notFound, serverError, notPng, tooLarge, stall };

struct TileRequest {
    QString path;
    QByteArray userAgent;
};

class QiblaTileServer {
public:
    QiblaTileServer();
    ~QiblaTileServer();
    QiblaTileServer(const QiblaTileServer&) = delete;
    QiblaTileServer& operator=(const QiblaTileServer&) = delete;

    QString origin() const;  // "http://127.0.0.1:<port>"
    // How every later request is answered; `onlyPath` limits it to one tile, the rest get PNGs.
    void setAnswer(TileAnswer answer, const QString& onlyPath = {});
    // The Cache-Control of PNG answers (empty: none).
    void setCacheControl(const QByteArray& value);
    int requestCount() const;
    QList<TileRequest> requests() const;
    void releaseStalls();

    // The picture the server sends for a tile.
    static QImage tileImage(int z, int x, int y);

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace norvex::testing
