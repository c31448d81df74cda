// GUI tests run real widgets on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>

#include "ApplicationLook.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::DressApplication(application);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
