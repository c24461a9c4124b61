// Memory and bytes of the audio sources: downloading a 40 MB surah from a loopback server into
// the local store (how far resident memory grows above where it started), and the host race
// over two servers that each send a whole 2 MB file (how many body bytes the race reads).
//
//   norvex_bench --benchmark_filter=AudioSources

#include "core/async/clock.h"
#include "core/net/qt_http_client.h"
#include "features/audio/data/audio_files.h"
#include "features/audio/data/host_race.h"
#include "support/counting_client.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace norvex {
namespace {

// Answers every GET with 200 and `size` pattern bytes written 64 KiB at a time, so the server
// itself never holds the file.
class StreamingServer {
public:
    // Sets everything up on the calling thread and starts the thread last, so serve() finds fd_
    // listening and url() already has its port.
    explicit StreamingServer(qint64 size) : size_(size) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // The port stays 0 here, so bind() takes any free one. Two servers in one process
        // therefore never clash, and the host race can tell them apart by port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 8);
        // Reads back the port the kernel chose; it arrives in network byte order, hence the ntohs
        // below.
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    // serve() usually sits blocked in accept(). Shutting the socket down makes that call fail, so
    // the loop returns and join() can finish.
    ~StreamingServer() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    int port() const { return port_; }
    QUrl url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path)); }

private:
    // Serves one connection at a time; others wait in the listen queue. The request is read but
    // not parsed, so any path gets the same body.
    void serve() {
        std::string chunk(64 * 1024, '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = char(i * 31 % 251);
        while (!stopping_) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[4096];
            // The blank line that ends the headers may be split over two reads, so the search runs
            // over all the text gathered so far.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, std::size_t(n));
            }
            const std::string head =
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size_) + "\r\nConnection: close\r\n\r\n";
            // MSG_NOSIGNAL turns a client that hung up early, as a stopped race reply may, into a
            // failed send instead of a SIGPIPE that would end the process.
            bool open = ::send(client, head.data(), head.size(), MSG_NOSIGNAL) == ssize_t(head.size());
            for (qint64 sent = 0; open && sent < size_;) {
                // The last piece is shorter: of 40,000,000 bytes, 610 full chunks make 39,976,960
                // and leave 23,040. send() may also take less than asked, so the count advances by
                // what it reports.
                const auto n = std::size_t(std::min<qint64>(qint64(chunk.size()), size_ - sent));
                const ssize_t w = ::send(client, chunk.data(), n, MSG_NOSIGNAL);
                open = w > 0;
                sent += w > 0 ? w : 0;
            }
            ::close(client);
        }
    }

    qint64 size_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// Resident and peak resident memory of this process, in bytes.
qint64 statusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches only at the start of a line. For "VmRSS:  2048 kB" stoll skips the blanks, stops
        // at the unit and gives 2048, so the result is 2,097,152 bytes. A field that is not found
        // gives 0.
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field))) * 1024;
    }
    return 0;
}

// Writing 5 here makes Linux lower VmHWM to the present resident size. Without it the peak of an
// earlier iteration or benchmark would be counted again.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Turns the event loop instead of blocking on the future, so work posted to this thread still
// runs. There is no time limit: the condition must come true.
void spinUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

void AudioSources_Download40MB(benchmark::State& state) {
    constexpr qint64 kSize = 40'000'000;
    StreamingServer server(kSize);
    auto client = std::make_shared<QtHttpClient>();
    ReciterRow reciter;
    reciter.id = 7;
    qint64 growth = 0;
    for (auto _ : state) {
        QTemporaryDir root;
        AudioFiles files(root.path());
        const qint64 before = statusBytes("VmRSS:");
        resetPeakResident();
        QFuture<void> done = files.download(reciter, 2, client, QList<QUrl>{server.url("/r/002.mp3")});
        spinUntil([&] { return done.isFinished(); });
        // Peak minus the size before the download, keeping the largest of the iterations. The
        // server runs in this same process, so its small buffer counts too.
        growth = std::max(growth, statusBytes("VmHWM:") - before);
        if (QFile(files.fileFor(7, 2)).size() != kSize) state.SkipWithError("the file is not whole");
    }
    state.counters["rss_growth_MB"] = double(growth) / 1e6;
    state.SetBytesProcessed(int64_t(state.iterations()) * kSize);
}
BENCHMARK(AudioSources_Download40MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void AudioSources_HostRace(benchmark::State& state) {
    StreamingServer mirror(2'000'000);
    StreamingServer source(2'000'000);
    testing::CountingClient client(std::make_shared<QtHttpClient>());
    qint64 mostBoth = 0;
    qint64 mostOne = 0;
    for (auto _ : state) {
        // Starts each race with no replies, so the byte counts and the wait for two finished
        // replies concern this race alone.
        client.replies.clear();
        QFuture<std::optional<AudioHost>> race =
            raceAudioHosts(client, mirror.url("/m/001.mp3"), source.url("/s/001.mp3"), SystemClock::instance());
        spinUntil([&] { return race.isFinished(); });
        // Both replies are stopped once the race is decided; they are counted once they have ended.
        spinUntil([&] { return client.allFinished(2); });
        const qint64 fromMirror = client.bytesTakenFrom(mirror.port());
        const qint64 fromSource = client.bytesTakenFrom(source.port());
        // With 300,000 bytes from one server and 120,000 from the other, this race counts 420,000
        // for both and 300,000 for one. The counters report the worst race, not an average.
        mostBoth = std::max(mostBoth, fromMirror + fromSource);
        mostOne = std::max({mostOne, fromMirror, fromSource});
    }
    state.counters["most_bytes_read_both"] = double(mostBoth);
    state.counters["most_bytes_read_one"] = double(mostOne);
}
BENCHMARK(AudioSources_HostRace)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace norvex
