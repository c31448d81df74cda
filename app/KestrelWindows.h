#pragma once

#include <memory>

#include "Mainform.h"
#include "Status.h"
#include "Unit5.h"

// The tool's three windows, created in start-up order: the main window first (closing it ends
// the tool), then the incorrect-state dialog and the status-bytes window, both hidden.
struct KestrelWindows {
    KestrelWindows() {
        Form1 = std::make_unique<TForm1>();
        Form4 = std::make_unique<TForm4>();
        Form5 = std::make_unique<TForm5>();
        Form1->attachWindows(Form4.get(), Form5.get());
    }

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
};
