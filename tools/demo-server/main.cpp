// brisalm-demo-server: the demo and test content server, on 127.0.0.1 only.
//
//   brisalm-demo-server [--port N] [--probe-port N] [--root DIR] [--certs DIR]
//
// HTTPS (certs/server.pem, signed by certs/ca.pem) serves ROOT/Tavenor/video_<stem>.anim at the
// same path, and /bytes/N: N bytes of a fixed pattern. A first path segment picks a fault mode:
//   /nolength/...       no length announced (chunked)
//   /slow/...           the body in small pieces, a few milliseconds apart
//   /cut/...            the full length announced, half the body sent, then the connection closed
//   /reset/...          half the body, then the connection reset
//   /stall/...          the length announced, then nothing until the server stops
//   /redirect/...       302 to the same path without the mode
//   /redirect-http/...  302 to the same path over plain http
//   /error/...          500, with a short body
//   /corrupt/...        the body with one byte changed
//   /other/...          another stem's video (AboutUs's; for AboutUs, 001's)
//   /oversize/...       a body one byte over the app's cap, its length announced
//   /status/CODE        that status, with a short body
// A second HTTPS port serves the same with a self-signed certificate (untrusted). The plain-HTTP
// probe port answers / with 200, /status/CODE with that status and /hang never.
//
// Standard output, one line each: the HTTPS port (first, alone), "probe URL", "untrusted URL",
// "ca FILE". --port 0 picks free ports for all three; otherwise the probe port is --probe-port
// (default 8080) and the untrusted port is picked. Runs until SIGTERM or SIGINT.
#include "runtime/io/FileReader.h"

#include <arpa/inet.h>
#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <httplib.h>
#include <iostream>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* host = "127.0.0.1";
constexpr std::size_t pieceBytes = 64 * 1024;
constexpr std::size_t slowPieceBytes = 8 * 1024;
constexpr auto slowPause = std::chrono::milliseconds(4);
constexpr std::size_t maxServedBytes = std::size_t{4} << 30;

std::atomic<bool> stopping{false};

struct Options {
    int port = 8443;
    std::optional<int> probePort;
    std::filesystem::path root = BRISALM_DEMO_SERVER_DIR;
    std::filesystem::path certs = BRISALM_DEMO_SERVER_DIR "/certs";
};

// What one request's response body is: a served file, or `size` bytes of the pattern.
struct Body {
    std::shared_ptr<const brisalm::io::Bytes> file;
    std::size_t size = 0;

    // Up to `length` bytes from `offset` on.
    std::string_view piece(std::size_t offset, std::size_t length) const {
        length = std::min(length, size - offset);
        if (file) {
            return {reinterpret_cast<const char*>(file->data()) + offset, length};
        }
        static const std::string pattern = [] {
            std::string p(2 * pieceBytes, '\0');
            for (std::size_t i = 0; i < p.size(); ++i) {
                p[i] = static_cast<char>((i * 131 + i / 256) & 0xff);
            }
            return p;
        }();
        return {pattern.data() + offset % pieceBytes, std::min(length, pieceBytes)};
    }
};

std::optional<std::size_t> number(const std::string& text) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The path whose file the fault mode serves in place of `path`.
std::string servedPath(const std::string& mode, const std::string& path) {
    const std::string about = "Tavenor/video_AboutUs.anim";
    if (mode != "other" || !path.starts_with("Tavenor/")) {
        return path;
    }
    return path == about ? "Tavenor/video_001.anim" : about;
}

std::optional<Body> bodyFor(const Options& options, const std::string& mode, const std::string& path) {
    if (mode == "oversize") {
        return Body{nullptr, BRISALM_MAX_VIDEO_BYTES + 1};
    }
    const std::string bytesPrefix = "bytes/";
    if (path.starts_with(bytesPrefix)) {
        auto size = number(path.substr(bytesPrefix.size()));
        if (!size || *size > maxServedBytes) {
            return std::nullopt;
        }
        return Body{nullptr, *size};
    }
    auto read = brisalm::io::readFile(options.root / servedPath(mode, path), maxServedBytes);
    if (!read.ok()) {
        return std::nullopt;
    }
    auto bytes = std::move(read).bytes();
    if (mode == "corrupt" && !bytes.empty()) {
        bytes[bytes.size() / 2] ^= 0x01;
    }
    auto file = std::make_shared<const brisalm::io::Bytes>(std::move(bytes));
    return Body{file, file->size()};
}

void sleepUntilStopped(std::chrono::seconds longest) {
    const auto until = std::chrono::steady_clock::now() + longest;
    while (!stopping && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The library keeps the connection's socket to itself; it is the one whose peer is the request's.
void resetConnection(const httplib::Request& request) {
    for (int fd = 3; fd < 4096; ++fd) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != request.remote_port) {
            continue;
        }
        linger abort{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        shutdown(fd, SHUT_RDWR);
        return;
    }
}

void serveBody(const httplib::Request& request, httplib::Response& response, const std::string& mode,
               Body body) {
    const std::string type = "application/octet-stream";
    if (body.size == 0) {
        // The library's content providers never finish an empty body.
        response.set_content("", type);
        return;
    }
    if (mode == "nolength") {
        response.set_chunked_content_provider(type, [body](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size) {
                sink.done();
                return true;
            }
            auto piece = body.piece(offset, pieceBytes);
            return sink.write(piece.data(), piece.size());
        });
        return;
    }
    response.set_content_provider(
        body.size, type,
        [body, mode, &request](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            const std::size_t half = body.size / 2;
            if ((mode == "cut" || mode == "reset") && offset >= half) {
                if (mode == "reset") {
                    resetConnection(request);
                }
                return false;
            }
            if (mode == "stall") {
                sleepUntilStopped(std::chrono::seconds(60));
                return false;
            }
            std::size_t limit = mode == "slow" ? slowPieceBytes : pieceBytes;
            if (mode == "cut" || mode == "reset") {
                limit = std::min(limit, half - offset);
            }
            auto piece = body.piece(offset, std::min(length, limit));
            if (mode == "slow") {
                std::this_thread::sleep_for(slowPause);
            }
            return sink.write(piece.data(), piece.size());
        });
}

void serveStatus(httplib::Response& response, const std::string& code) {
    auto status = number(code);
    response.status = status && *status >= 100 && *status <= 599 ? static_cast<int>(*status) : 400;
    response.set_content("status " + std::to_string(response.status) + "\n", "text/plain");
}

void routeContent(httplib::Server& server, const Options& options, int probePort) {
    server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        serveStatus(response, request.matches[1]);
    });
    server.Get(
        R"(/(?:(nolength|slow|cut|reset|stall|redirect|redirect-http|error|corrupt|other|oversize)/)?(Tavenor/video_[A-Za-z0-9]+\.anim|bytes/\d+))",
        [&options, probePort](const httplib::Request& request, httplib::Response& response) {
            const std::string mode = request.matches[1];
            const std::string path = request.matches[2];
            if (mode == "redirect") {
                response.set_redirect("/" + path);
                return;
            }
            if (mode == "redirect-http") {
                response.set_redirect("http://" + std::string(host) + ":" + std::to_string(probePort) + "/" +
                                      path);
                return;
            }
            if (mode == "error") {
                serveStatus(response, "500");
                return;
            }
            auto body = bodyFor(options, mode, path);
            if (!body) {
                serveStatus(response, "404");
                return;
            }
            serveBody(request, response, mode, std::move(*body));
        });
}

void routeProbe(httplib::Server& server) {
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok\n", "text/plain");
    });
    server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
        serveStatus(response, request.matches[1]);
    });
    server.Get("/hang", [](const httplib::Request&, httplib::Response& response) {
        sleepUntilStopped(std::chrono::seconds(60));
        response.status = 503;
    });
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view argument = argv[i];
        const std::string value = argv[i + 1];
        if (argument == "--port" || argument == "--probe-port") {
            auto port = number(value);
            if (!port || *port > 65535) {
                return std::nullopt;
            }
            if (argument == "--port") {
                options.port = static_cast<int>(*port);
            } else {
                options.probePort = static_cast<int>(*port);
            }
        } else if (argument == "--root") {
            options.root = value;
        } else if (argument == "--certs") {
            options.certs = value;
        } else {
            return std::nullopt;
        }
    }
    if (argc % 2 == 0) {
        return std::nullopt;
    }
    if (!options.probePort) {
        options.probePort = options.port == 0 ? 0 : 8080;
    }
    return options;
}

int bind(httplib::Server& server, int port) {
    if (port == 0) {
        return server.bind_to_any_port(host);
    }
    return server.bind_to_port(host, port) ? port : -1;
}

} // namespace

int main(int argc, char** argv) {
    auto options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: brisalm-demo-server [--port N] [--probe-port N] [--root DIR] [--certs DIR]\n";
        return 2;
    }
    // Stop signals are taken by sigwait below, in every thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    const auto cert = [&](const char* name) { return (options->certs / name).string(); };
    httplib::SSLServer content(cert("server.pem").c_str(), cert("server.key").c_str());
    httplib::SSLServer untrusted(cert("untrusted.pem").c_str(), cert("untrusted.key").c_str());
    httplib::Server probe;
    if (!content.is_valid() || !untrusted.is_valid()) {
        std::cerr << "brisalm-demo-server: cannot use the certificates in " << options->certs << '\n';
        return 1;
    }
    const int contentPort = bind(content, options->port);
    const int probePort = bind(probe, *options->probePort);
    const int untrustedPort = bind(untrusted, 0);
    if (contentPort < 0 || probePort < 0 || untrustedPort < 0) {
        std::cerr << "brisalm-demo-server: cannot listen on " << host << '\n';
        return 1;
    }
    routeContent(content, *options, probePort);
    routeContent(untrusted, *options, probePort);
    routeProbe(probe);

    std::cout << contentPort << '\n'
              << "probe http://" << host << ':' << probePort << "/\n"
              << "untrusted https://" << host << ':' << untrustedPort << '\n'
              << "ca " << cert("ca.pem") << std::endl;

    std::vector<std::thread> threads;
    for (httplib::Server* server :
         {static_cast<httplib::Server*>(&content), static_cast<httplib::Server*>(&untrusted), &probe}) {
        threads.emplace_back([server] { server->listen_after_bind(); });
    }
    int signal = 0;
    sigwait(&signals, &signal);
    stopping = true;
    content.stop();
    untrusted.stop();
    probe.stop();
    for (auto& thread : threads) {
        thread.join();
    }
    return 0;
}
