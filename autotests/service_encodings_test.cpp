// The encodings of the clock, tax-rate, network and modem pages, both directions.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ClockAndTaxes.h"
#include "ModemState.h"
#include "NetworkSettings.h"

namespace {

using Texts = std::vector<std::string>;
// Tests the conversions between what the service pages show and what the printer's commands carry,
// in both directions, for dates and times, tax groups, the network record and the modem state.
// Each converter is a free function checked on its own, without a port. Each direction refuses
// malformed input instead of guessing, so most cases pair an accepted text with near misses that
// must give nothing. Tables of parameterised cases carry a name that becomes the test name.
// kRefused is an empty optional, so comparing a result with it asserts that nothing was produced.
const std::optional<std::string> kRefused;

// --- Dates and times -------------------------------------------------------------------------

struct DateCase {
    // Becomes the test name, so it must be a valid, unique identifier.
    const char* name;
    const char* box;
    // Empty when the box text must be refused.
    std::optional<std::string> printer;
};

class PrinterDateTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(PrinterDateTest, BoxDateAsThePrinterTakesIt) {
    EXPECT_EQ(PrinterDate(GetParam().box), GetParam().printer);
}

INSTANTIATE_TEST_SUITE_P(Dates, PrinterDateTest,
                         ::testing::Values(DateCase{"Plain", "28.02.14", "28-02-14"},
                                           DateCase{"LongerTextCut", "28.02.14 extra", "28-02-14"},
                                           DateCase{"LeapDay", "29.02.24", "29-02-24"},
                                           DateCase{"NoLeapDay", "29.02.23", kRefused},
                                           DateCase{"Day32", "32.01.14", kRefused},
                                           DateCase{"Month13", "01.13.14", kRefused},
                                           DateCase{"DayZero", "00.01.14", kRefused},
                                           DateCase{"Short", "28.02.1", kRefused},
                                           DateCase{"WrongSeparator", "28-02-14", kRefused},
                                           DateCase{"Letters", "2a.02.14", kRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse direction is just as strict: 31-04-26 names a day April lacks, and a time must have
// two-digit hours below 24, with any seconds dropped.
TEST(PrinterClockTest, PrinterDateAndTimeAsTheBoxesShowThem) {
    EXPECT_EQ(BoxDate("12-12-26"), "12.12.26");
    EXPECT_EQ(BoxDate("31-04-26"), kRefused);
    EXPECT_EQ(BoxDate("12.12.26"), kRefused);
    EXPECT_EQ(BoxTime("13:05:59"), "13:05");
    EXPECT_EQ(BoxTime("13:05"), "13:05");
    EXPECT_EQ(BoxTime("24:00:00"), kRefused);
    EXPECT_EQ(BoxTime("1:05"), kRefused);
}

// std::tm counts years from 1900 and months from zero, so tm_year 114 with tm_mon 1 is February
// 2014, shown as 08.02.14 with a two-digit year and zero-padded fields.
TEST(PrinterClockTest, PcClockAsTheBoxesShowIt) {
    std::tm time{};
    time.tm_year = 114;
    time.tm_mon = 1;
    time.tm_mday = 8;
    time.tm_hour = 7;
    time.tm_min = 5;
    EXPECT_EQ(BoxDateText(time), "08.02.14");
    EXPECT_EQ(BoxTimeText(time), "07:05");
}

// --- Tax rates -------------------------------------------------------------------------------

TaxRows StartGrid() {
    // Four rows for groups А to Г, all enabled, with only the first holding a non-zero rate.
    return {TaxRow{"20.00", kTaxGroupEnabled}, TaxRow{"00.00", kTaxGroupEnabled},
            TaxRow{"00.00", kTaxGroupEnabled}, TaxRow{"00.00", kTaxGroupEnabled}};
}

// One mask character per row, in row order, and the rates parsed as numbers.
TEST(TaxSettingTest, TheStartGridSendsMask1111AndItsRates) {
    const TaxSettingDecision decision = TaxSettingFromGrid(StartGrid());
    ASSERT_TRUE(decision.setting) << decision.refusal;
    EXPECT_EQ(decision.setting->mask, "1111");
    EXPECT_EQ(decision.setting->rates, (std::array<double, 4>{20.0, 0.0, 0.0, 0.0}));
}

// Only kTaxGroupEnabled keeps a mask bit; any other action text, including free text, clears it.
// Rates are trimmed first, so " 7.5 " reads as 7.5, giving mask 1010 here.
TEST(TaxSettingTest, DisabledGroupsAndUserTextInTheActionCellClearTheirMaskCharacter) {
    TaxRows rows = StartGrid();
    rows[1].action = kTaxGroupDisabled;
    rows[3].action = "что-то";
    rows[2].rate = " 7.5 ";
    const TaxSettingDecision decision = TaxSettingFromGrid(rows);
    ASSERT_TRUE(decision.setting) << decision.refusal;
    EXPECT_EQ(decision.setting->mask, "1010");
    EXPECT_EQ(decision.setting->rates[2], 7.5);
}

// One rate text that must stop the whole setting, and the exact message that names why.
struct RateRefusalCase {
    const char* name;
    const char* rate;
    const char* refusal;
};

class RateRefusalTest : public ::testing::TestWithParam<RateRefusalCase> {};

// Row 1 is the second group, Б, which is why every message here names that group.
TEST_P(RateRefusalTest, NothingIsSent) {
    TaxRows rows = StartGrid();
    rows[1].rate = GetParam().rate;
    const TaxSettingDecision decision = TaxSettingFromGrid(rows);
    EXPECT_FALSE(decision.setting);
    EXPECT_EQ(decision.refusal, GetParam().refusal);
}

// A rate with no point, a comma included, gets its own message before any number check; once a
// point is present, the whole text must be plain digits around one point, so exponents, inner
// blanks and a lone point are refused.
INSTANTIATE_TEST_SUITE_P(
    Rates, RateRefusalTest,
    ::testing::Values(RateRefusalCase{"NoPoint", "20", "Десятичная точка отсутствует!"},
                      RateRefusalCase{"CommaInstead", "20,00", "Десятичная точка отсутствует!"},
                      RateRefusalCase{"TwoPoints", "1.2.3",
                                      "Ставка налога группы Б «1.2.3» не является числом. Ошибка!"},
                      RateRefusalCase{"Letters", "2x.00",
                                      "Ставка налога группы Б «2x.00» не является числом. Ошибка!"},
                      RateRefusalCase{"PointAlone", ".",
                                      "Ставка налога группы Б «.» не является числом. Ошибка!"},
                      RateRefusalCase{"Exponent", "1.5e1",
                                      "Ставка налога группы Б «1.5e1» не является числом. Ошибка!"},
                      RateRefusalCase{
                          "BlankInside", "2 0.00",
                          "Ставка налога группы Б «2 0.00» не является числом. Ошибка!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields are the first answer field, then the mask, then four rates for rows one to four; mask
// 1100 enables the first two rows. The rate texts are kept as received, not reformatted.
TEST(TaxAnswerTest, MaskAndRatesFillRowsOneToFour) {
    const TaxReading reading = TaxRowsFromAnswer({"2", "1100", "20.00", "7.00", "0.00", "5.00"});
    ASSERT_TRUE(reading.rows);
    const TaxRows& rows = *reading.rows;
    EXPECT_EQ(rows[0], (TaxRow{"20.00", kTaxGroupEnabled}));
    EXPECT_EQ(rows[1], (TaxRow{"7.00", kTaxGroupEnabled}));
    EXPECT_EQ(rows[2], (TaxRow{"0.00", kTaxGroupDisabled}));
    EXPECT_EQ(rows[3], (TaxRow{"5.00", kTaxGroupDisabled}));
}

// Only the first four mask characters are used: 010101 becomes 0101, so row 0 is disabled and row
// 3 enabled.
TEST(TaxAnswerTest, ALongerMaskIsCut) {
    const TaxReading reading = TaxRowsFromAnswer({"2", "010101", "1.00", "2.00", "3.00", "4.00"});
    ASSERT_TRUE(reading.rows);
    EXPECT_EQ((*reading.rows)[0], (TaxRow{"1.00", kTaxGroupDisabled}));
    EXPECT_EQ((*reading.rows)[3], (TaxRow{"4.00", kTaxGroupEnabled}));
}

// An answer without its mask or one of the four rates gives no grid at all: nothing may be shown
// as read that the printer did not say.
struct LackingTaxAnswer {
    // Answer fields as split from the printer's reply.
    const char* name;
    std::vector<std::string> fields;
    // The exact phrase naming what was absent, listed in field order; several gaps are joined into
    // one phrase.
    const char* missing;
};

class LackingTaxAnswerTest : public ::testing::TestWithParam<LackingTaxAnswer> {};

TEST_P(LackingTaxAnswerTest, NamesWhatIsMissing) {
    const TaxReading reading = TaxRowsFromAnswer(GetParam().fields);
    EXPECT_FALSE(reading.rows);
    EXPECT_EQ(reading.missing, GetParam().missing);
}

// An empty answer and a single empty field read the same as the first field alone. A rate that is
// present but not a number counts as missing, and a mask shorter than four characters or holding a
// character other than 0 and 1 is rejected as the mask.
INSTANTIATE_TEST_SUITE_P(
    Answers, LackingTaxAnswerTest,
    ::testing::Values(
        LackingTaxAnswer{"Empty", {}, "маски налоговых групп и ставок групп А, Б, В, Г"},
        LackingTaxAnswer{"OneEmptyField", {""}, "маски налоговых групп и ставок групп А, Б, В, Г"},
        LackingTaxAnswer{"DecimalsOnly", {"2"}, "маски налоговых групп и ставок групп А, Б, В, Г"},
        LackingTaxAnswer{"OneRate", {"2", "1111", "20.00"}, "ставок групп Б, В, Г"},
        LackingTaxAnswer{"LastRateEmpty", {"2", "1111", "20.00", "0.00", "0.00", ""},
                         "ставки группы Г"},
        LackingTaxAnswer{"RateNoNumber", {"2", "1111", "20.00", "x", "0.00", "0.00"},
                         "ставки группы Б"},
        LackingTaxAnswer{"ShortMask", {"2", "11", "20.00", "0.00", "0.00", "0.00"},
                         "маски налоговых групп"},
        LackingTaxAnswer{"MaskNotBits", {"2", "11a1", "20.00", "0.00", "0.00", "0.00"},
                         "маски налоговых групп"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Network record --------------------------------------------------------------------------

struct WordCase {
    // Signed and wider than 16 bits so that the out-of-range cases -1 and 65536 can be written.
    long long value;
    std::optional<std::string> field;
};

class WordFieldTest : public ::testing::TestWithParam<WordCase> {};

// A word is two bytes as four capital hex digits, low byte first: 1440 is 0x05A0, written A0 then
// 05, giving A005; 3600 is 0x0E10, giving 100E. The way back is checked only where the forward
// direction succeeded.
TEST_P(WordFieldTest, LowByteFirstBothWays) {
    EXPECT_EQ(WordToField(GetParam().value), GetParam().field);
    if (GetParam().field) {
        EXPECT_EQ(WordFromField(*GetParam().field), GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(Words, WordFieldTest,
                         ::testing::Values(WordCase{80, "5000"}, WordCase{1440, "A005"},
                                           WordCase{3600, "100E"}, WordCase{65535, "FFFF"},
                                           WordCase{0, "0000"}, WordCase{65536, kRefused},
                                           WordCase{-1, kRefused}),
                         [](const auto& info) {
                             // A negative value's text has a minus sign, so it is passed through
                             // TextAsTestName to make a usable test name.
                             return TextAsTestName(std::to_string(info.param.value));
                         });

// An address field is exactly eight capital hex digits, one pair per octet in order: C0 A8 01 64
// is 192.168.1.100. Lower case, seven digits, a non-hex letter or a fifth word digit all give
// nothing.
TEST(NetworkFieldTest, HexDigitsAreCapitalsOnly) {
    EXPECT_EQ(AddressFromField("0AFF0001"), "10.255.0.1");
    EXPECT_EQ(AddressFromField("C0A80164"), "192.168.1.100");
    EXPECT_EQ(AddressFromField("0aff0001"), kRefused);
    EXPECT_EQ(AddressFromField("0AFF000"), kRefused);
    EXPECT_EQ(AddressFromField("0AFF0G01"), kRefused);
    EXPECT_EQ(WordFromField("a005"), std::nullopt);
    EXPECT_EQ(WordFromField("50000"), std::nullopt);
}

struct AddressCase {
    const char* name;
    const char* dotted;
    std::optional<std::string> field;
};

class AddressToFieldTest : public ::testing::TestWithParam<AddressCase> {};

// Exactly four parts, each plain decimal from 0 to 255, separated by single points with none at
// either end and no blanks.
TEST_P(AddressToFieldTest, FourDecimalPartsOnly) {
    EXPECT_EQ(AddressToField(GetParam().dotted), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Addresses, AddressToFieldTest,
                         ::testing::Values(AddressCase{"Plain", "192.168.1.100", "C0A80164"},
                                           AddressCase{"Extremes", "0.255.10.1", "00FF0A01"},
                                           AddressCase{"ThreeParts", "1.2.3", kRefused},
                                           AddressCase{"LeadingPoint", ".1.2.3", kRefused},
                                           AddressCase{"TwoPointsInARow", "1..2.3", kRefused},
                                           AddressCase{"FiveParts", "1.2.3.4.5", kRefused},
                                           AddressCase{"PartAbove255", "256.1.1.1", kRefused},
                                           AddressCase{"NegativePart", "-1.2.3.4", kRefused},
                                           AddressCase{"TrailingPoint", "1.2.3.4.", kRefused},
                                           AddressCase{"Empty", "", kRefused},
                                           AddressCase{"Blank", "1.2. 3.4", kRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

// Defaults to DHCP on so that most cases need only the seven box texts.
NetworkBoxes Boxes(std::array<std::string, kNetworkBoxes> texts, bool dhcp = true) {
    return NetworkBoxes{dhcp, std::move(texts)};
}

// The record is the DHCP flag as 1 or 0, the four addresses as hex fields, then port, period and
// retry as word fields, all joined by commas. Word boxes are trimmed, so " 65535 " is FFFF, and 1
// becomes 0100 because the low byte comes first.
TEST(NetworkRecordTest, BoxesAsTheRecordOfCommand36) {
    const NetworkRecordDecision decision = NetworkRecordFromBoxes(
        Boxes({"192.168.1.100", "255.255.255.0", "192.168.1.1", "10.0.0.1", "80", "1440", "3600"}));
    EXPECT_EQ(decision.data, "1,C0A80164,FFFFFF00,C0A80101,0A000001,5000,A005,100E");
    EXPECT_EQ(NetworkRecordFromBoxes(
                  Boxes({"0.0.0.0", "0.0.0.0", "0.0.0.0", "0.0.0.0", " 65535 ", "0", "1"}, false))
                  .data,
              "0,00000000,00000000,00000000,00000000,FFFF,0000,0100");
}

struct RecordRefusalCase {
    const char* name;
    int box;
    const char* text;
    const char* refusal;
};

class NetworkRecordRefusalTest : public ::testing::TestWithParam<RecordRefusalCase> {};

// Starts from the valid boxes of the previous test and spoils a single one, so the refusal must
// come from that box alone.
TEST_P(NetworkRecordRefusalTest, NothingIsSent) {
    NetworkBoxes boxes =
        Boxes({"192.168.1.100", "255.255.255.0", "192.168.1.1", "10.0.0.1", "80", "1440", "3600"});
    // Box indexes: 0 to 3 are addresses, 4 the port, 5 the period and 6 the retry.
    boxes.texts[static_cast<std::size_t>(GetParam().box)] = GetParam().text;
    const NetworkRecordDecision decision = NetworkRecordFromBoxes(boxes);
    EXPECT_FALSE(decision.data);
    EXPECT_EQ(decision.refusal, GetParam().refusal);
}

// Two kinds of refusal for the number boxes: text that parses as an integer but lies outside 0 to
// 65535, negatives included, gets a range message; text that is not a plain decimal integer, such
// as a doubled sign, a hex prefix or an empty box, names the box and its text.
INSTANTIATE_TEST_SUITE_P(
    Refusals, NetworkRecordRefusalTest,
    ::testing::Values(
        RecordRefusalCase{"GatewayThreeParts", 2, "1.2.3", "Некорректный IP-адрес. Ошибка!"},
        RecordRefusalCase{"MaskAbove255", 1, "256.1.1.1", "Некорректный IP-адрес. Ошибка!"},
        RecordRefusalCase{"PortAbove65535", 4, "65536", "Некорректный номер порта. Ошибка!"},
        RecordRefusalCase{"NegativePort", 4, "-1", "Некорректный номер порта. Ошибка!"},
        RecordRefusalCase{"PeriodAbove65535", 5, "70000",
                          "Некорректная величина параметра Периодичность связи. Ошибка!"},
        RecordRefusalCase{"NegativeRetry", 6, "-5",
                          "Некорректная величина параметра Повторной попытки. Ошибка!"},
        RecordRefusalCase{"PortNotANumber", 4, "8o",
                          "Поле «Порт назначения»: «8o» не является целым числом. Ошибка!"},
        RecordRefusalCase{"PeriodWithSignsTwice", 5, "+-5",
                          "Поле «Периодичность связи (мин.)»: «+-5» не является целым числом. "
                          "Ошибка!"},
        RecordRefusalCase{"PortInHexadecimal", 4, "0x50",
                          "Поле «Порт назначения»: «0x50» не является целым числом. Ошибка!"},
        RecordRefusalCase{"EmptyRetry", 6, "",
                          "Поле «Период повт. при неудаче (сек.)»: «» не является целым числом. "
                          "Ошибка!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The answer mirrors the record: a DHCP flag then seven encoded fields, decoded back to the box
// texts. Only "0" is shown to mean DHCP off; both "1" and "yes" read as on, and an answer of just
// the flag still yields it.
TEST(NetworkAnswerTest, AllEightFieldsDecoded) {
    const NetworkReading reading = ReadNetworkAnswer(
        {"0", "C0A80164", "FFFFFF00", "C0A80101", "0A000001", "5000", "A005", "100E"});
    EXPECT_FALSE(reading.dhcp);
    EXPECT_TRUE(reading.complete());
    EXPECT_EQ(reading.decoded, (Texts{"192.168.1.100", "255.255.255.0", "192.168.1.1", "10.0.0.1",
                                      "80", "1440", "3600"}));
    EXPECT_TRUE(ReadNetworkAnswer({"1"}).dhcp);
    EXPECT_TRUE(ReadNetworkAnswer({"yes"}).dhcp);
}

// Decoding keeps the fields read before the first bad one and stops: a lower-case gateway leaves
// the first two, a non-hex period leaves five, and complete() is then false.
TEST(NetworkAnswerTest, ABadFieldStopsTheReadingThere) {
    const NetworkReading reading = ReadNetworkAnswer(
        {"1", "C0A80164", "FFFFFF00", "c0a80101", "0A000001", "5000", "A005", "100E"});
    EXPECT_FALSE(reading.complete());
    EXPECT_EQ(reading.decoded, (Texts{"192.168.1.100", "255.255.255.0"}));
    EXPECT_EQ(ReadNetworkAnswer(
                  {"1", "C0A80164", "FFFFFF00", "C0A80101", "0A000001", "5000", "A0Z5", "100E"})
                  .decoded.size(),
              5u);
}

// --- Modem state and ID_DEV ------------------------------------------------------------------

Texts CheckedCaptions(std::uint8_t state) {
    // Collects the caption of every table entry whose bit is set in the byte, in table order.
    Texts captions;
    for (const ModemStateBit& bit : kModemStateBits)
        if (state & bit.value) captions.emplace_back(bit.caption);
    return captions;
}

// 0x0C holds bits 0x04 and 0x08, and exactly two captions must come out, in table order.
TEST(ModemStateTest, StateByte0CChecksTheBlockingAndIdDevOnly) {
    EXPECT_EQ(CheckedCaptions(ModemStateByte("0C")),
              (Texts{"Блокировка по неотправке док. 72 час", "ID_DEV установлен"}));
}

// Two characters, the first giving the high four bits. Only 0 to 9 and capital A to F count as
// digits; anything else, lower case included, is zero, and a missing character is zero too, so "4"
// is 0x40 and "" is 0.
TEST(ModemStateTest, DigitsHighHalfFirstAndNonDigitsAsZero) {
    EXPECT_EQ(ModemStateByte("80"), 0x80);
    EXPECT_EQ(ModemStateByte("FF"), 0xFF);
    EXPECT_EQ(ModemStateByte("1F"), 0x1F);
    EXPECT_EQ(ModemStateByte("X1"), 0x01);
    EXPECT_EQ(ModemStateByte("f1"), 0x01);
    EXPECT_EQ(ModemStateByte("4"), 0x40);
    EXPECT_EQ(ModemStateByte(""), 0x00);
}

// The table's order sets the order of check boxes on the page, and CheckBox12 comes before
// CheckBox11.
TEST(ModemStateTest, TheCheckBoxesInPageOrder) {
    Texts boxes;
    for (const ModemStateBit& bit : kModemStateBits) boxes.emplace_back(bit.checkBox);
    EXPECT_EQ(boxes, (Texts{"CheckBox9", "CheckBox10", "CheckBox12", "CheckBox11", "CheckBox13",
                            "CheckBox14", "CheckBox15", "CheckBox16"}));
}

// Fields are taken by position: state byte, first undelivered date, personalisation time,
// personalisation date. The texts are kept without conversion; the third field here is an
// unchecked time, and a field past the end of the answer reads as empty.
TEST(ModemStateTest, ReportFieldsAsReceivedAndMissingOnesEmpty) {
    const ModemReport report = ModemReportFromAnswer({"78", "01-12-26", "09:30", "15-03-24"});
    EXPECT_EQ(report.state, 0x78);
    EXPECT_EQ(report.firstUndeliveredDate, "01-12-26");
    EXPECT_EQ(report.personalisationDate, "15-03-24");
    EXPECT_EQ(report.personalisationTime, "");
}

struct IdDevCase {
    const char* text;
    std::optional<std::int32_t> value;
    const char* hex;
};

class IdDevTest : public ::testing::TestWithParam<IdDevCase> {};

// The answer is signed 32-bit decimal, shown as eight hex digits of its two's-complement bits, so
// -1 shows as FFFFFFFF. The hex is checked only for accepted texts.
TEST_P(IdDevTest, DecimalAnswerAsHexadecimal) {
    EXPECT_EQ(IdDevValue(GetParam().text), GetParam().value);
    if (GetParam().value) {
        EXPECT_EQ(IdDevHex(*GetParam().value), GetParam().hex);
    }
}

// Surrounding blanks are trimmed, but a blank inside, letters, an empty text or a value past
// INT32_MAX give nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, IdDevTest,
    ::testing::Values(IdDevCase{"305419896", 305419896, "12345678"},
                      IdDevCase{"-1", -1, "FFFFFFFF"},
                      IdDevCase{"-2147483648", INT32_MIN, "80000000"},
                      IdDevCase{"2147483647", INT32_MAX, "7FFFFFFF"}, IdDevCase{"0", 0, "00000000"},
                      IdDevCase{"2147483648", std::nullopt, ""},
                      IdDevCase{"12ab", std::nullopt, ""}, IdDevCase{"", std::nullopt, ""},
                      IdDevCase{" 42 ", 42, "0000002A"}, IdDevCase{"4 2", std::nullopt, ""}),
    [](const auto& info) { return TextAsTestName(info.param.text); });

// The caption puts the same eight hex digits after a fixed label.
TEST(IdDevTest, CaptionOfThePage) {
    EXPECT_EQ(IdDevHexCaption(305419896), "Значение ID_DEV (Hex): 12345678");
}

}  // namespace
