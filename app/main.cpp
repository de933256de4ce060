/*
 * Runs the application on the command line less the program name, and turns an exception that
 * escapes it into exit code 1.
 */
#include <chrono>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // With argc at 0 there is no name to skip, and the range stays empty instead of running
    // backwards.
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return app::Application::Run(args, std::cout, std::cerr, started);
    } catch (const std::exception& e) {
        std::cerr << "cuptoss: fatal error: " << e.what() << "\n";
        return 1;
    }
}
