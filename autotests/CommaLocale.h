#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ScratchFolder.h"

// Switches the process to a locale whose decimal separator is a comma, generating ru_RU.UTF-8
// into the test's scratch folder when the system has none installed. Returns false when no such
// locale can be had; the previous locale comes back on destruction, and the folder goes.
class CommaLocale {
  public:
    bool enter() {
        previous_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"ru_RU.UTF-8", "uk_UA.UTF-8", "de_DE.UTF-8"})
            if (std::setlocale(LC_ALL, name)) return true;
        const std::string folder = generated_.emplace().path().string();
        const std::string command =
            "localedef -i ru_RU -f UTF-8 '" + folder + "/ru_RU.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        setenv("LOCPATH", folder.c_str(), 1);
        return std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
    }
    ~CommaLocale() {
        if (!previous_.empty()) std::setlocale(LC_ALL, previous_.c_str());
        if (generated_) unsetenv("LOCPATH");
    }

  private:
    std::string previous_;
    std::optional<ScratchFolder> generated_;
};
