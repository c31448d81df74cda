// The result routines: the one message per exchange, ErrorCount and LastResult.

#include "Results.h"

#include <gtest/gtest.h>

#include "Commands.h"
#include "LinkFixture.h"
#include "MessageRecorder.h"

namespace {

using Messages = std::vector<std::string>;

class ResultsTest : public LinkFixture {
  protected:
    // Points the result routines at this fixture's main and dialog states. TearDown unbinds both
    // with nullptr before LinkFixture tears down, so no later call writes into members of a
    // finished test.
    void SetUp() override {
        LinkFixture::SetUp();
        BindMainWindowResults(&main);
        BindStateDialogResults(&dialog);
    }
    void TearDown() override {
        BindMainWindowResults(nullptr);
        BindStateDialogResults(nullptr);
        LinkFixture::TearDown();
    }

    // A zero-filled record with only Flags and Cmd set; command 74 unless the caller gives
    // another.
    static RetData WithFlags(std::uint32_t flags, int command = 74) {
        RetData result{};
        result.Flags = flags;
        result.Cmd = command;
        return result;
    }

    ResultState main;
    ResultState dialog;
    MessageRecorder recorder;
};

struct FlagCase {
    const char* name;
    std::uint32_t flags;
    const char* message;  // nullptr: nothing shown, nothing counted
};

class ErrorTableTest : public ResultsTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ErrorTableTest, FirstErrorOfTheTableIsShownAndCountedOnce) {
    RetData result = WithFlags(GetParam().flags);
    result.NumFields = 3;
    // ErrorCount starts at 5, so the check tells one error counted (6) apart from none (5).
    // NumFields 3 shows that LastResult takes the whole record, not only its flags.
    main.ErrorCount = 5;
    PrinterResults(result);
    EXPECT_EQ(main.LastResult.Flags, GetParam().flags);
    EXPECT_EQ(main.LastResult.NumFields, 3);
    if (GetParam().message) {
        EXPECT_EQ(recorder.messages, Messages{GetParam().message});
        EXPECT_EQ(main.ErrorCount, 6);
    } else {
        EXPECT_TRUE(recorder.messages.empty());
        EXPECT_EQ(main.ErrorCount, 5);
    }
}

// Where several flags are set, only one message is expected. For example, SyntaxAndGeneral shows
// only "Синтаксическая ошибка". The flags in StateInformationOnly neither show nor count anything.
INSTANTIATE_TEST_SUITE_P(
    Flags, ErrorTableTest,
    ::testing::Values(
        FlagCase{"None", 0, nullptr},
        FlagCase{"SyntaxAndGeneral", rfSyntaxError | rfGeneralError, "Синтаксическая ошибка"},
        FlagCase{"Timeout", rfTimeout, "Таймаут"},
        FlagCase{"FiscalReceiptOpenAlone", rfFiscalReceiptOpen, nullptr},
        FlagCase{"StateInformationOnly",
                 rfRefundOpen | rfFiscalReceiptOpen | rfNonFiscalReceiptOpen | rfCoverOpen |
                     rfNumbersProgrammed | rfFmFormatted | rfFiscalized | rfTaxRatesSet,
                 nullptr},
        FlagCase{"ClockNotSet", rfClockNotSet | rfFiscalized, "Дата и время неверны"},
        FlagCase{"RamDestroyed", rfRamDestroyed, "Обнуление ОЗУ"},
        FlagCase{"NoFiscalMemoryBeforeWriteError", rfFmWriteError | rfNoFiscalMemory,
                 "Не модуля фиск. памяти"},
        FlagCase{"RoomFor50ZReports", 0x00100000, "В фиск. памяти мало места"},
        FlagCase{"LastRecordBeforeFmGeneral", rfFmGeneralError | rfFmLastRecordError,
                 "Ошибка последнего Z-отчета"},
        FlagCase{"Checksum", rfChecksumError, "Ошибка протокола"},
        FlagCase{"Nak", rfNak, "Ошибка приема команды"},
        FlagCase{"NotAllowedBeforeGeneral", rfGeneralError | rfNotAllowed, "Команда не разрешена"},
        FlagCase{"FmGeneral", rfFmGeneralError, "Общая ошибка фиск. памяти"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, TheXRoutineBehavesAlikeAndTheDialogKeepsItsOwnState) {
    RetData result = WithFlags(rfPaperOut);
    // PrinterResultsx updates main and PrinterResults3 updates dialog. Each count goes to 1 while
    // both show the same message.
    PrinterResultsx(result);
    PrinterResults3(result);
    EXPECT_EQ(recorder.messages, (Messages{"Нет бумаги", "Нет бумаги"}));
    EXPECT_EQ(main.ErrorCount, 1);
    EXPECT_EQ(dialog.ErrorCount, 1);
}

TEST_F(ResultsTest, SilentRoutineCountsWithoutAMessage) {
    RetData timeout = WithFlags(rfTimeout);
    PrinterResultsy(timeout);
    EXPECT_EQ(main.ErrorCount, 1);
    EXPECT_TRUE(recorder.messages.empty());
    EXPECT_EQ(main.LastResult.Flags, static_cast<std::uint32_t>(rfTimeout));
}

TEST_F(ResultsTest, SilentRoutineSkipsLastRecordErrorOnlyForCommand36) {
    // With command 36, a last-record error alone is not counted (0). With a general fiscal-memory
    // error added it is counted (1). With command 35 the same flag alone counts (2).
    RetData network = WithFlags(rfFmLastRecordError, 36);
    PrinterResultsy(network);
    EXPECT_EQ(main.ErrorCount, 0);
    RetData networkWithMore = WithFlags(rfFmLastRecordError | rfFmGeneralError, 36);
    PrinterResultsy(networkWithMore);
    EXPECT_EQ(main.ErrorCount, 1);
    RetData other = WithFlags(rfFmLastRecordError, 35);
    PrinterResultsy(other);
    EXPECT_EQ(main.ErrorCount, 2);
}

TEST_F(ResultsTest, TwoFailingExchangesOfClosingTheReceiptGiveTwoMessages) {
    // Two replies with the same flags are queued for the two exchanges of CloseFiscalReceipt. Each
    // exchange gives its own message and count, and LastResult ends with the later exchange,
    // command 56.
    line->reply(Answer("", {0x00, 0x02, 0, 0, 0, 0}));
    line->reply(Answer("", {0x00, 0x02, 0, 0, 0, 0}));
    main.ErrorCount = 0;
    EXPECT_EQ(CloseFiscalReceipt(0, PrinterResults, 0), 0);
    EXPECT_EQ(recorder.messages, (Messages{"Команда не разрешена", "Команда не разрешена"}));
    EXPECT_EQ(main.ErrorCount, 2);
    EXPECT_EQ(main.LastResult.Cmd, 56);
}

// A call refused before anything is sent reaches its routine like an exchange: counted where an
// error flag counts, on that routine's window, with one warning that says what was not sent and
// why from the routines that show messages.
TEST_F(ResultsTest, ARefusedCallIsShownOnceAndCountedByEveryRoutine) {
    // 200 characters; the message reports 207 bytes, so the length checked against 189 includes
    // more than the password itself.
    const std::string tooLong(200, '1');
    EXPECT_EQ(SetOperatorPassword(0, PrinterResultsx, 0, 1, "7419", tooLong.c_str()), -1);
    EXPECT_EQ(recorder.messages,
              Messages{"Команда «Задать пароль оператора» не отправлена на регистратор: данные "
                       "длиннее 189 байт (207)"});
    EXPECT_EQ(recorder.kinds, std::vector<MessageKind>{MessageKind::Warning});
    EXPECT_EQ(main.ErrorCount, 1);
    // No exchange took place, so the only flag recorded is rfRefused.
    EXPECT_EQ(main.LastResult.Flags, static_cast<std::uint32_t>(rfRefused));

    // Operator 16 is outside 1 to 15. Routed through PrinterResults3, it counts on dialog and
    // leaves main at 1.
    EXPECT_EQ(ResetOperatorPassword(0, PrinterResults3, 0, 16, "1"), -1);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages.back(),
              "Команда «Обнулить операторские пароли» не отправлена на регистратор: номер "
              "оператора 16 вне пределов от 1 до 15");
    EXPECT_EQ(dialog.ErrorCount, 1);
    EXPECT_EQ(main.ErrorCount, 1);

    // A default LinkState is a link never opened, so DisplayLowerRow is refused before sending.
    // The silent routine adds to main's count (2) but shows nothing.
    Link() = LinkState{};  // never opened
    char text[] = "A";
    EXPECT_EQ(DisplayLowerRow(0, PrinterResultsy, 0, text), -1);
    EXPECT_EQ(recorder.messages.size(), 2u) << "the silent routine shows nothing";
    EXPECT_EQ(main.ErrorCount, 2);
}

TEST_F(ResultsTest, NoAnswerLeavesAnEmptyRecordAndOneTimeoutMessage) {
    main.ErrorCount = 0;
    // No reply is queued, so GetStatus gets no answer: one "Таймаут", one count, and a record with
    // no fields.
    GetStatus(0, PrinterResults, 0, 0);
    EXPECT_EQ(recorder.messages, Messages{"Таймаут"});
    EXPECT_EQ(main.ErrorCount, 1);
    EXPECT_EQ(main.LastResult.NumFields, 0);
}

}  // namespace
