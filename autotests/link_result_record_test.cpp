// From a received answer to the delivered record: fix-ups, fields, translation back, names,
// delivery and the busy guard.

#include <gtest/gtest.h>

#include <cstring>

#include "LinkFixture.h"
#include "PostedMessages.h"
#include "Windows1251.h"

namespace {

class ResultRecordTest : public LinkFixture {
  protected:
    // Queues an answer with no status bits, built with the given command number, then sends that
    // command with no data.
    const RetData& ExchangeWith(int command, const std::string& answer) {
        line->reply(Answer(answer, {}, static_cast<std::uint8_t>(command)));
        Send(command);
        return LastRetData();
    }

    static std::vector<std::string> FieldsOf(const RetData& result) {
        // Copies only the first NumFields pointers.
        return std::vector<std::string>(result.Fields, result.Fields + result.NumFields);
    }
};

struct FixUpCase {
    const char* name;
    int command;
    std::string answer;
    std::vector<std::string> fields;
};

class FixUpTest : public ResultRecordTest, public ::testing::WithParamInterface<FixUpCase> {};

// The fields come from the answer after it is rewritten for its command, while Answer keeps the
// bytes as they arrived.
TEST_P(FixUpTest, AnswerIsSplitAfterItsFixUp) {
    const FixUpCase& c = GetParam();
    const RetData& result = ExchangeWith(c.command, c.answer);
    EXPECT_EQ(FieldsOf(result), c.fields);
    EXPECT_EQ(std::string(result.Answer), c.answer);  // as received, before the fix-up
}

// In the cases, command 50 splits a leading letter from its digits, and command 62 treats the
// space as a separator. For command 90, spaces become separators only within the first 20
// characters: "ABCDEFGHIJKLMNOPQRST" is exactly 20 long, so the space at index 20 stays. A
// trailing comma adds an empty last field.
INSTANTIATE_TEST_SUITE_P(
    Commands, FixUpTest,
    ::testing::Values(FixUpCase{"TaxRatesLetterThenDigits", 50, "A1234", {"A", "1234"}},
                      FixUpCase{"TotalLetterThenDigits", 53, "P1000,5", {"P", "1000", "5"}},
                      FixUpCase{"TotalOfOneCharacterIsLeft", 53, "F", {"F"}},
                      FixUpCase{"DateAndTime", 62, "24-12-26 10:11:12", {"24-12-26", "10:11:12"}},
                      FixUpCase{"DateOfEightCharactersOnly", 62, "24-12-26", {"24-12-26"}},
                      FixUpCase{"DiagnosticsSpacesInTheFirst20",
                                90,
                                "VK4410T 3.30 01,x y,1",
                                {"VK4410T", "3.30", "01", "x", "y", "1"}},
                      FixUpCase{"DiagnosticsSpacesAfter20Stay",
                                90,
                                "ABCDEFGHIJKLMNOPQRST U,V",
                                {"ABCDEFGHIJKLMNOPQRST U", "V"}},
                      FixUpCase{"OtherCommandsAreLeft", 74, "a b", {"a b"}},
                      FixUpCase{"EmptyFieldsCount", 74, "A,,B,", {"A", "", "B", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Twenty-five values: fields 0 to 18 are split, and the twentieth holds the rest unsplit, trailing
// comma included.
TEST_F(ResultRecordTest, MoreThanTwentyFieldsStopAtTheTwentieth) {
    std::string answer;
    for (int i = 0; i < 25; ++i) answer += std::to_string(i) + ",";
    const RetData& result = ExchangeWith(74, answer);
    ASSERT_EQ(result.NumFields, 20);
    EXPECT_STREQ(result.Fields[18], "18");
    EXPECT_STREQ(result.Fields[19], "19,20,21,22,23,24,");
}

TEST_F(ResultRecordTest, AnswerCopyKeepsTheFirst128CharactersAndFieldsTheWhole) {
    const std::string answer = std::string(150, 'x') + ",end";
    const RetData& result = ExchangeWith(74, answer);
    // The Answer copy is cut at 128 characters, but the fields come from all 154, so ",end" still
    // becomes field 1.
    EXPECT_EQ(std::string(result.Answer), answer.substr(0, 128));
    ASSERT_EQ(result.NumFields, 2);
    EXPECT_STREQ(result.Fields[1], "end");
}

TEST_F(ResultRecordTest, AnswerIsTranslatedBackUnlessPassingThrough) {
    // Кулебяка Є є Ї ї as the printer sends them.
    const std::string wire = "\x8A\xB3\xAB\xA5\xA1\xBF\xAA\xA0 \xC0\xC1\xC2\xC3";
    // With pass-through 0, the received bytes go back through the receive table to Windows-1251
    // before Answer is filled; with 1, they are kept as received.
    SetPassThrough(0);
    EXPECT_EQ(Windows1251ToUtf8(ExchangeWith(74, wire).Answer), "Кулебяка ЄєЇї");
    SetPassThrough(1);
    EXPECT_EQ(std::string(ExchangeWith(74, wire).Answer), wire);
}

TEST_F(ResultRecordTest, NakGivesExactlyTheNakFlagWhateverCameBefore) {
    // The first answer, with every status bit set, leaves many flags; the NAK that follows must
    // replace them all, with nothing carried over.
    line->reply(Answer("", {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F}));
    Send(74);
    ASSERT_NE(LastRetData().Flags, 0u);
    line->reply(std::vector<std::uint8_t>{0x15});
    Send(74);
    EXPECT_EQ(LastRetData().Flags, 0x02000000u);
}

TEST_F(ResultRecordTest, EveryStatusBitMapsToItsFlag) {
    struct Bit {
        int byte;
        std::uint8_t mask;
        std::uint32_t flag;
    };
    const Bit bits[] = {
        {0, 0x01, rfSyntaxError},
        {0, 0x02, rfInvalidCommand},
        {0, 0x04, rfClockNotSet},
        {0, 0x08, 0},
        {0, 0x10, rfPrinterFault},
        {0, 0x20, rfGeneralError},
        {0, 0x40, 0},
        {1, 0x01, rfOverflow},
        {1, 0x02, rfNotAllowed},
        {1, 0x04, rfRamReset},
        {1, 0x08, rfRefundOpen},
        {1, 0x10, rfRamDestroyed},
        {1, 0x20, rfCoverOpen},
        {2, 0x01, rfPaperOut},
        {2, 0x02, 0},
        {2, 0x04, 0},
        {2, 0x08, rfFiscalReceiptOpen},
        {2, 0x10, 0},
        {2, 0x20, rfNonFiscalReceiptOpen},
        {3, 0x01, 0},
        {3, 0x3F, 0},
        {4, 0x01, rfFmWriteError},
        {4, 0x02, 0},
        {4, 0x04, rfNoFiscalMemory},
        {4, 0x08, 0},
        {4, 0x10, rfFmFull},
        {4, 0x20, rfFmGeneralError},
        {5, 0x01, rfFmReadOnly},
        {5, 0x02, rfFmFormatted},
        {5, 0x04, rfFmLastRecordError},
        {5, 0x08, rfFiscalized},
        {5, 0x10, rfTaxRatesSet},
        {5, 0x20, rfNumbersProgrammed},
    };
    // One exchange per row, with a fresh status that has only that bit set; a 0 in a row means
    // that bit raises no flag.
    for (const Bit& bit : bits) {
        emulator::StatusBytes status{};
        status[static_cast<std::size_t>(bit.byte)] = bit.mask;
        line->reply(Answer("", status));
        Send(74);
        EXPECT_EQ(LastRetData().Flags, bit.flag) << "S" << bit.byte << " mask " << int(bit.mask);
    }
}

TEST_F(ResultRecordTest, CommandNames) {
    EXPECT_EQ(Windows1251ToUtf8(CommandName(74)), "Получить состояние регистратора");
    EXPECT_EQ(Windows1251ToUtf8(CommandName(52)), "Регистрация продажи  и вывод на дисплей");
    // Every unknown number, negative and out of range included, gets the same name; the record's
    // CmdName for command 255 uses it too.
    for (int unknown : {255, 36, 37, 108, 32, 120, 0, -1})
        EXPECT_EQ(Windows1251ToUtf8(CommandName(unknown)), "Неверная команда") << unknown;
    line->reply(Answer(""));
    Send(255);
    EXPECT_EQ(Windows1251ToUtf8(LastRetData().CmdName), "Неверная команда");
}

TEST_F(ResultRecordTest, EveryCommandBeforeTheFirstOpenIsRefused) {
    // A fresh LinkState is a link that was never opened, so the refusal must leave the counter at
    // 0 and the last record untouched.
    Link() = LinkState{};
    EXPECT_EQ(Send(74, "X"), -1);
    EXPECT_EQ(Link().sequenceCounter, 0);
    EXPECT_EQ(LastRetData().Cmd, 0) << "the exchange's record is left alone";
    // The refusal reaches the callback once, as a record of its own.
    ASSERT_EQ(delivered.size(), 1u);
    const RetData& refusal = delivered[0];
    EXPECT_EQ(refusal.Flags, static_cast<std::uint32_t>(rfRefused));
    EXPECT_EQ(refusal.Cmd, 74);
    EXPECT_STREQ(refusal.SentData, "X");
    EXPECT_STREQ(refusal.Answer, "");
    EXPECT_EQ(refusal.NumFields, 0);
    for (std::uint8_t s : refusal.StatusBytes) EXPECT_EQ(s, 0);
    EXPECT_STREQ(RefusalReason(), "порт не открыт");
}

namespace busy {
int nestedResult = 0;
std::vector<RetData> nestedDelivered;
void Nested(RetData& result) {
    nestedDelivered.push_back(result);
}
// Runs as the wait hook while the outer exchange waits for its answer; it clears the hook itself,
// so it runs only once.
void CallDuringTheWait() {
    nestedResult = SendCommand(0, Nested, 0, 62, "");
    SetWaitHook(nullptr);
}
}  // namespace busy

TEST_F(ResultRecordTest, ACallDuringAnExchangeIsRefusedToItsOwnCallback) {
    busy::nestedDelivered.clear();
    line->reply(Answer("A"));
    SetWaitHook(busy::CallDuringTheWait);
    // The nested call gets -1 and its own rfRefused record; the outer exchange goes on, delivers
    // "A" to its own callback, and only one request is written.
    EXPECT_EQ(Send(74, "X"), 0);
    SetWaitHook(nullptr);
    EXPECT_EQ(busy::nestedResult, -1);
    ASSERT_EQ(busy::nestedDelivered.size(), 1u);
    EXPECT_EQ(busy::nestedDelivered[0].Flags, static_cast<std::uint32_t>(rfRefused));
    EXPECT_EQ(busy::nestedDelivered[0].Cmd, 62);
    EXPECT_STREQ(RefusalReason(), "идет обмен с регистратором");
    // The running exchange's result still goes to the callback that started it.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_STREQ(delivered[0].Answer, "A");
    EXPECT_EQ(Sent().size(), 1u);
}

namespace reentry {
int answers = 0;
int innerResult = 0;
void CallAgainOnce(RetData&) {
    // The callback sends a second command on the first answer only; the second queued answer ends
    // that inner exchange, so a call made from inside the callback is not refused as busy.
    if (++answers == 1) innerResult = SendCommand(0, CallAgainOnce, 0, 62, "");
}
}  // namespace reentry

TEST_F(ResultRecordTest, CommandFromInsideTheCallbackIsAccepted) {
    line->reply(Answer("first"));
    line->reply(Answer("second"));
    reentry::answers = 0;
    EXPECT_EQ(SendCommand(0, reentry::CallAgainOnce, 0, 74, "X"), 0);
    EXPECT_EQ(reentry::innerResult, 0);
    EXPECT_EQ(reentry::answers, 2);
    EXPECT_STREQ(LastRetData().Answer, "second");
}

TEST_F(ResultRecordTest, WithoutACallbackTheResultIsPostedToTheWindow) {
    // Leftover posted messages are drained first, so the checks below see only this exchange's
    // message.
    while (TakePostedMessage()) {
    }
    line->reply(Answer("A"));
    ASSERT_EQ(SendCommand(0x1234, nullptr, 7, 74, "X"), 0);
    const std::optional<PostedMessage> message = TakePostedMessage();
    ASSERT_TRUE(message);
    // With no callback, the record goes to window 0x1234 with the command in wParam and a pointer
    // to LastRetData in lParam; Msg keeps the 7 that was passed.
    EXPECT_EQ(message->window, 0x1234u);
    EXPECT_EQ(message->message, 0x1099u);
    EXPECT_EQ(message->wParam, 74u);
    EXPECT_EQ(message->lParam, &LastRetData());
    EXPECT_EQ(LastRetData().Msg, 7);
    EXPECT_FALSE(TakePostedMessage());
}

TEST_F(ResultRecordTest, AStoredCallbackAlsoTakesWindowDirectedResults) {
    line->reply(Answer("A"));
    line->reply(Answer("B"));
    // Send stores the fixture's callback, so the next call aimed at a window with a null callback
    // still ends up in delivered, and nothing is posted.
    Send(74);
    SendCommand(0x1234, nullptr, 0, 74, "");
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_FALSE(TakePostedMessage());
}

TEST_F(ResultRecordTest, AfterClosingAnExchangeEndsAsATimeoutAtOnce) {
    // A successful close returns nonzero; after it, Send still returns 0, but the record is a
    // timeout and no byte is written.
    EXPECT_NE(ClosePort(), 0);
    EXPECT_TRUE(line->closed);
    const std::size_t writtenBefore = line->written.size();
    EXPECT_EQ(Send(74, "X"), 0);
    EXPECT_EQ(LastRetData().Flags, static_cast<std::uint32_t>(rfTimeout));
    EXPECT_EQ(line->written.size(), writtenBefore);
}

TEST_F(ResultRecordTest, APortThatWillNotCloseStaysOpen) {
    // When the line refuses to close, ClosePort returns 0 and the port keeps working for the next
    // exchange.
    line->failClose = true;
    EXPECT_EQ(ClosePort(), 0);
    line->failClose = false;
    line->reply(Answer("A"));
    Send(74);
    EXPECT_STREQ(LastRetData().Answer, "A");
}

}  // namespace
