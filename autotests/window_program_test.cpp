// kestrel where no desktop answers: one line saying so, exit status 1, never Qt's abort.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ScratchFolder.h"

namespace {

// One environment in which the window program starts and finds no desktop.
struct NoDesktopCase {
    const char* name;
    std::vector<std::string> environment;  // set after DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM
    const char* named;                     // what the line names as the desktop
};

class NoDesktopTest : public ::testing::TestWithParam<NoDesktopCase> {};

// env removes all three display variables and points XDG_RUNTIME_DIR at a fresh scratch folder.
// Only then are the case's own variables added, so they alone describe the desktop. Standard error
// goes to a file.
TEST_P(NoDesktopTest, SaysSoInOneLineAndExitsWithOne) {
    ScratchFolder folder;
    std::vector<std::string> command = {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                        "-u", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR=" +
                                        folder.path().string()};
    command.insert(command.end(), GetParam().environment.begin(), GetParam().environment.end());
    command.insert(command.end(), {KESTREL_WINDOW, "--demo"});
    ChildProcess window(command, (folder / "stderr.txt").string());
    EXPECT_EQ(window.wait(), 1);
    const std::string said = ScratchFolder::Read(folder / "stderr.txt");
    // A find result of 0 means the message begins at the first byte of standard error.
    EXPECT_EQ(said.find("kestrel: no desktop can be reached (" + std::string(GetParam().named) +
                        "), so the window cannot start; in a terminal, kestrel-endurance "
                        "--demo and kestrel-cli work without one (see their --help).\n"),
              0u)
        << said;
    // Together with the check above, the only newline being the last byte means standard error
    // holds exactly that one line and nothing else.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

// Four cases: nothing set, an X display with no server, the X platform forced with no display, and
// a Wayland socket forced with no compositor.
INSTANTIATE_TEST_SUITE_P(
    Environments, NoDesktopTest,
    ::testing::Values(
        NoDesktopCase{"NothingSet", {}, "DISPLAY and WAYLAND_DISPLAY are not set"},
        NoDesktopCase{"DisplayWithNoServer", {"DISPLAY=:99"}, "DISPLAY=:99"},
        NoDesktopCase{"X11PlatformWithoutDisplay", {"QT_QPA_PLATFORM=xcb"}, "QT_QPA_PLATFORM=xcb"},
        NoDesktopCase{"WaylandWithNoCompositor",
                      {"WAYLAND_DISPLAY=wayland-99", "QT_QPA_PLATFORM=wayland"},
                      "WAYLAND_DISPLAY=wayland-99, QT_QPA_PLATFORM=wayland"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
