// A sample cross-promotion server on the loopback address, so a person can
// see the game's banner: it serves a configuration with two banners, a video
// for each (generated at start) and a geolocation answer with no country, so
// the banners' default texts are used.
//
//   promo_server [--port N]        (default 8765; Ctrl-C stops it)
//   cuptoss --crosspromo-host http://127.0.0.1:8765 --geo-host http://127.0.0.1:8765
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <fmt/format.h>
#include <httplib.h>

#include "tools/SampleVideo.h"

namespace {

// A signal handler receives only the signal number, so the server is reached through this pointer;
// it stays null until main has built the server.
httplib::Server* running = nullptr;

void Stop(int) {
    if (running) running->stop();
}

// Builds the JSON once for the given port. The video links point back to this same server, so the
// port must be the one main listens on.
std::string Config(int port) {
    const std::string host = fmt::format("http://127.0.0.1:{}", port);
    auto banner = [&](const char* package, int weight, const char* header, const char* footer,
                      const char* button, const char* video) {
        // Doubled braces come out as single ones, and {0} puts the package into three places.
        // Texts are inserted as they stand, so a quote or backslash in one would break the JSON.
        return fmt::format(
            R"({{"package":"{0}","weight":{1},"playStoreUrl":"https://play.google.com/store/apps/details?id={0}",)"
            R"("appStoreUrl":"https://apps.apple.com/app/{0}","content":[{{"segment":"default",)"
            R"("header":"{2}","footer":"{3}","playButton":"{4}","bannerUrl":"{5}/videos/{6}"}}]}})",
            package, weight, header, footer, button, host, video);
    };
    // The closing run ends the banners array, then crosspromo, features and the root object, in
    // that order.
    return R"({"features":{"crosspromo":{"banners":[)" +
           banner("com.quillon.bricks", 2, "Brick Breaker", "Free to play", "PLAY", "bricks.mp4") +
           "," + banner("com.quillon.golf", 1, "Mini Golf", "New levels", "TRY IT", "golf.mp4") +
           "]}}}";
}

// Binary mode keeps the video's bytes unchanged on every platform; a file that cannot be opened
// gives an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The extra ++i consumes the number, so "--port" as the last argument falls through to the
        // usage message.
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::cerr << "usage: promo_server [--port N]\n";
            return 2;
        }
    }
    // The port in the folder's name keeps servers started on different ports from writing over
    // each other's videos.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("cuptoss-promo-{}", port);
    std::filesystem::create_directories(folder);
    std::string videos[2];
    // These names must match the ones in Config, since they also form the routes the banner links
    // lead to.
    const char* names[2] = {"bricks.mp4", "golf.mp4"};
    for (int i = 0; i < 2; ++i) {
        const auto file = folder / names[i];
        // The clips differ in length: 48 frames for the first, 72 for the second.
        Tools::SampleVideoOptions options{.width = 512, .height = 512, .frames = 48 + 24 * i};
        if (std::string why = Tools::SampleVideo::Write(file, options); !why.empty()) {
            std::cerr << "promo_server: " << why << "\n";
            return 1;
        }
        videos[i] = Read(file);
    }
    // Both videos are held in memory by now, so the files are no longer needed.
    std::filesystem::remove_all(folder);

    httplib::Server server;
    const std::string config = Config(port);
    // The handlers capture config and videos by reference, which holds because listen blocks main
    // until the server stops.
    server.Get("/applications/28/config", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(config, "application/json");
    });
    server.Get("/json/", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"country":"","countryCode":""})", "application/json");
    });
    // The index is captured by copy, as the loop variable is gone by the time a request arrives.
    for (int i = 0; i < 2; ++i)
        server.Get(std::string("/videos/") + names[i],
                   [&, i](const httplib::Request&, httplib::Response& res) {
                       res.set_content(videos[i], "video/mp4");
                   });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::cout << req.method << " " << req.path << " " << res.status << std::endl;
    });
    running = &server;
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    std::cout << fmt::format("promo_server: http://127.0.0.1:{}", port) << std::endl;
    // Returns false when the port cannot be bound; after Stop it returns true and main ends with
    // 0.
    if (!server.listen("127.0.0.1", port)) {
        std::cerr << "promo_server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    return 0;
}
