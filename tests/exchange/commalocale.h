// A German C locale (decimal comma) for the length of a test. Where the
// system has none installed it is compiled once per test program into a
// temporary folder that LOCPATH then names.
#pragma once
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* previous = std::setlocale(LC_ALL, nullptr);
        m_saved = previous ? previous : "C";
        if (!std::setlocale(LC_ALL, kName)) {
            CompileOnce();
            std::setlocale(LC_ALL, kName);
        }
    }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    // True when numbers are now written with a decimal comma.
    static bool InForce() {
        const std::lconv* conv = std::localeconv();
        return conv && conv->decimal_point && std::string(conv->decimal_point) == ",";
    }

private:
    static constexpr const char* kName = "de_DE.UTF-8";
    static void CompileOnce() {
        static const bool done = [] {
            const auto dir = std::filesystem::temp_directory_path() /
                             ("stitchora_locales_" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir);
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + (dir / kName).string() + "' >/dev/null 2>&1";
            const bool built = std::system(command.c_str()) == 0 || std::filesystem::exists(dir / kName);
            if (built) ::setenv("LOCPATH", dir.c_str(), 1);
            static const std::filesystem::path made = dir;
            std::atexit([] {
                std::error_code ignored;
                std::filesystem::remove_all(made, ignored);
            });
            return built;
        }();
        (void)done;
    }
    std::string m_saved;
};
