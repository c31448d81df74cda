// A library call refused before anything is sent (here: the port has gone) is a failed call for
// every short test: the refusal's own message, then the test's failure text, never a success.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "ShortTestsFixture.h"
#include "ui_CustomerDisplayPage.h"
#include "ui_CutterBeeperPage.h"
#include "ui_ExtraFunctionsPage.h"

namespace {

struct RefusedCase {
    const char* name;
    const char* page;
    const char* button;
    const char* failure;  // the last message, or nullptr when the verdict is in a label
    const char* label;    // the label that shows the verdict, or nullptr
    const char* labelFailure;
};

class RefusedCallTest : public ShortTestsFixture,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCallTest, CountsAsAFailure) {
    const RefusedCase& c = GetParam();
    ui().TabSheet7->ui()->ComboBox4->setCurrentIndex(1);
    ui().TabSheet7->ui()->Edit10->setText("0");
    ClosePort();  // the window still shows the printer connected
    QWidget* page = find(windows->Form1.get(), c.page);
    click(page, c.button);
    EXPECT_TRUE(commandsSent().empty());
    ASSERT_FALSE(recorder.messages.empty()) << "the refusal is reported";
    for (const std::string& message : recorder.messages)
        EXPECT_EQ(message.find("успешно"), std::string::npos) << message;
    if (c.failure) {
        // The display test clears the display after its verdict: that refusal may come last.
        EXPECT_NE(std::find(recorder.messages.begin(), recorder.messages.end(), c.failure),
                  recorder.messages.end());
        EXPECT_GE(recorder.messages.size(), 2u);
    }
    if (c.label) {
        EXPECT_EQ(find<QLabel>(page, c.label)->text(), c.labelFailure);
    }
    EXPECT_EQ(form1().BusyCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Tests, RefusedCallTest,
    ::testing::Values(RefusedCase{"SingleCut", "TabSheet7", "Button16", nullptr, "Label16",
                                  "Ошибка теста отрезки чека"},
                      RefusedCase{"CutterCycles", "TabSheet7", "Button17", nullptr, "Label17",
                                  "Ошибка теста обрезки чека"},
                      RefusedCase{"DisplayAlphabet", "TabSheet2", "Button7",
                                  "Ошибка теста индикаторов клиента", nullptr, nullptr},
                      RefusedCase{"DisplayCharacter", "TabSheet2", "Button8",
                                  "Ошибка теста индикаторов клиента", nullptr, nullptr},
                      RefusedCase{"DisplayLines", "TabSheet2", "Button9",
                                  "Ошибка теста индикаторов клиента", nullptr, nullptr},
                      RefusedCase{"PrintTest", "TabSheet5", "Button12",
                                  "Ошибка открытия нефискального чека", nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
