#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

// Switches the process to a locale whose decimal separator is a comma, generating ru_RU.UTF-8
// into `folder` (in the build tree, so it is made once) when the system has none installed.
// Returns false when no such locale can be had; the previous locale comes back on destruction.
class CommaLocale {
  public:
    explicit CommaLocale(std::string folder) : folder_(std::move(folder)) {}

    bool enter() {
        previous_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"ru_RU.UTF-8", "uk_UA.UTF-8", "de_DE.UTF-8"})
            if (std::setlocale(LC_ALL, name)) return true;
        const std::string locale = folder_ + "/ru_RU.UTF-8";
        const std::string command = "localedef -i ru_RU -f UTF-8 '" + locale + "' >/dev/null 2>&1";
        std::filesystem::create_directories(folder_);
        if (!std::filesystem::exists(locale) && std::system(command.c_str()) != 0) return false;
        generated_ = true;
        setenv("LOCPATH", folder_.c_str(), 1);
        return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
        if (generated_) unsetenv("LOCPATH");
    }

  private:
    std::string folder_;
    std::string previous_;
    bool generated_ = false;
};
