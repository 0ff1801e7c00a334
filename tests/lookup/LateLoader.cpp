// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

// platewise-late-loader: a stand-in for the loading helper that waits before it does the helper's work,
// as the helper does on a very large file: it sleeps PLATEWISE_LATE_LOADER_MS milliseconds (default 1500),
// then runs the real platewise-loader beside it with the same arguments and the same inherited file.

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

int main(int, char** argv)
{
    const char* delay = std::getenv("PLATEWISE_LATE_LOADER_MS");
    std::this_thread::sleep_for(std::chrono::milliseconds(delay ? std::atol(delay) : 1500));
    std::string path = argv[0];
    const auto slash = path.rfind('/');
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "platewise-loader";
    ::execv(path.c_str(), argv);
    return 9;
}
