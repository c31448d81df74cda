#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// Switches the process to a locale whose decimal separator is a comma, generating ru_RU.UTF-8
// into a scratch folder when the system has none installed. Returns false when no such locale
// can be had; the previous locale comes back on destruction.
class CommaLocale {
  public:
    bool enter() {
        previous_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"ru_RU.UTF-8", "uk_UA.UTF-8", "de_DE.UTF-8"})
            if (std::setlocale(LC_ALL, name)) return true;
        const auto folder = std::filesystem::temp_directory_path() / "kestrel-locales";
        const std::string command =
            "localedef -i ru_RU -f UTF-8 '" + folder.string() + "/ru_RU.UTF-8' >/dev/null 2>&1";
        std::filesystem::create_directories(folder);
        if (std::system(command.c_str()) != 0) return false;
        setenv("LOCPATH", folder.c_str(), 1);
        return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
    }

  private:
    std::string previous_;
};
