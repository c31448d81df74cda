// The command-line parsing the tools share, and the number texts behind it.

#include <gtest/gtest.h>

#include "NumberText.h"
#include "ToolOptions.h"

namespace {

// One case: the text, and the int expected from it, or nullopt where it must be refused; the name
// becomes the test's suffix through the lambda at the instantiation.
struct WholeCase {
    const char* name;
    const char* text;
    std::optional<int> value;
};

class WholeNumberTest : public ::testing::TestWithParam<WholeCase> {};

// Optionals are compared whole, so a refused text must give nullopt and not some value.
TEST_P(WholeNumberTest, ConvertsOnlyAWholeNumber) {
    EXPECT_EQ(ParseWholeNumber(GetParam().text), GetParam().value);
}

// The cases accept blanks around the number and one sign, and refuse inner blanks, decimals,
// exponents, hex and a doubled sign; the range is exactly int's, so -2147483648 passes and
// 2147483648 does not. The smallest is written as -2147483647 - 1 because the literal 2147483648
// does not fit in int before it is negated.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberTest,
    ::testing::Values(
        WholeCase{"Plain", "20", 20}, WholeCase{"BlanksAround", " \t12  ", 12},
        WholeCase{"Negative", "-5", -5}, WholeCase{"Plus", "+7", 7},
        WholeCase{"Smallest", "-2147483648", -2147483647 - 1},
        WholeCase{"TooLarge", "2147483648", std::nullopt}, WholeCase{"Empty", "", std::nullopt},
        WholeCase{"Blank", "  ", std::nullopt}, WholeCase{"SignAlone", "-", std::nullopt},
        WholeCase{"TrailingLetter", "1x", std::nullopt},
        WholeCase{"BlankInside", "1 2", std::nullopt}, WholeCase{"Decimal", "1.0", std::nullopt},
        WholeCase{"Exponent", "1e3", std::nullopt}, WholeCase{"Hex", "0x10", std::nullopt},
        WholeCase{"TwoSigns", "--1", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecimalCase {
    const char* name;
    const char* text;
    std::optional<double> value;
};

class DecimalNumberTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalNumberTest, TakesAPointOrACommaAndNothingElse) {
    // Doubles are compared exactly; the expected values such as 12.5 and 0.25 are exact in binary,
    // so the parse must give that very value.
    EXPECT_EQ(ParseDecimalNumber(GetParam().text), GetParam().value);
}

// Either a point or a comma may separate the fraction, but only one separator and only once, so
// "1,000.5" is refused; "inf", "nan" and exponents, which the C library's strtod accepts, are
// refused too, and a leading separator reads ".5" as 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalNumberTest,
    ::testing::Values(
        DecimalCase{"Point", "12.5", 12.5}, DecimalCase{"Comma", "12,5", 12.5},
        DecimalCase{"Whole", "7", 7.0}, DecimalCase{"BlanksAround", "  0,25 ", 0.25},
        DecimalCase{"Negative", "-5", -5.0}, DecimalCase{"LeadingSeparator", ".5", 0.5},
        DecimalCase{"Empty", "", std::nullopt}, DecimalCase{"Separator", ",", std::nullopt},
        DecimalCase{"TwoSeparators", "1.2.3", std::nullopt},
        DecimalCase{"PointAndComma", "1,000.5", std::nullopt},
        DecimalCase{"BlankInside", "12 5", std::nullopt},
        DecimalCase{"Exponent", "1e5", std::nullopt}, DecimalCase{"Inf", "inf", std::nullopt},
        DecimalCase{"Nan", "nan", std::nullopt}, DecimalCase{"Text", "abc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberMessage, NamesTheText) {
    // The text is quoted as given, inside double quotes.
    EXPECT_EQ(NotAWholeNumberMessage("1x"), "\"1x\" не является целым числом");
}

// A tool with a port, a speed, the passwords, a flag and a number of its own.
struct ParsedLine {
    tools::LineOptions line;
    tools::PasswordOptions passwords;
    bool json = false;
    int count = 1;
    // Stays false until parse succeeds; error holds the reason otherwise.
    bool ok = false;
    std::string error;
    std::vector<std::string> words;
};

// A fresh parser is built for each call, with the line and password options, the --json flag and
// --count limited to 1 to 9; keepUnknown lets unrecognised options through as words instead of
// refusing them.
ParsedLine Parse(std::vector<std::string> arguments, bool keepUnknown = false) {
    ParsedLine parsed;
    tools::OptionParser parser;
    parser.addLine(parsed.line);
    parser.addPasswords(parsed.passwords);
    parser.addFlag("--json", parsed.json);
    parser.addNumber("--count", parsed.count, 1, 9);
    if (keepUnknown) parser.keepUnknownOptions();
    parsed.ok = parser.parse(arguments, parsed.error);
    // Words are read even after a failed parse; the tests look at them only when ok is true.
    parsed.words = parser.words();
    return parsed;
}

TEST(OptionParser, APortIsTakenBareOrWithPortAlike) {
    // All three forms give the same port and the same words; in the third, "74" comes before
    // --port= yet stays a word, so a bare word is not taken as the port when --port names one.
    for (const auto& arguments : {std::vector<std::string>{"/dev/ttyS0", "74", "X"},
                                  std::vector<std::string>{"--port", "/dev/ttyS0", "74", "X"},
                                  std::vector<std::string>{"74", "--port=/dev/ttyS0", "X"}}) {
        const ParsedLine parsed = Parse(arguments);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_EQ(parsed.line.port, "/dev/ttyS0");
        EXPECT_EQ(parsed.words, (std::vector<std::string>{"74", "X"}));
    }
}

// A burn-in of several printers: bare words and repeated --port, in the order given.
TEST(OptionParser, SeveralPortsAreTakenInTheirOrder) {
    std::vector<std::string> ports;
    int baud = 19200;
    tools::OptionParser parser;
    // addPorts takes every bare word as a port, so nothing is left over as a word.
    parser.addPorts(ports, baud);
    std::string error;
    ASSERT_TRUE(parser.parse({"/dev/ttyUSB0", "--port", "COM3", "--baud", "9600", "/dev/ttyUSB1",
                              "--port=/dev/serial/by-id/usb-X"},
                             error))
        << error;
    EXPECT_EQ(ports, (std::vector<std::string>{"/dev/ttyUSB0", "COM3", "/dev/ttyUSB1",
                                               "/dev/serial/by-id/usb-X"}));
    EXPECT_EQ(baud, 9600);
    EXPECT_TRUE(parser.words().empty());
    // parse adds to the vector it was given, so it is emptied first; the refusal below then comes
    // from the second argument list having no port at all.
    ports.clear();
    EXPECT_FALSE(parser.parse({"--baud", "9600"}, error));
    EXPECT_EQ(error, "a port is needed");
}

TEST(OptionParser, DefaultsAreThePasswordsPage) {
    // With only the port given, every field keeps its default.
    const ParsedLine parsed = Parse({"COM1"});
    ASSERT_TRUE(parsed.ok);
    EXPECT_EQ(parsed.line.baud, 19200);
    EXPECT_EQ(parsed.passwords.cashier, 1);
    EXPECT_EQ(parsed.passwords.cashierPassword, "7419");
    EXPECT_EQ(parsed.passwords.programmingPassword, "7419");
    EXPECT_EQ(parsed.passwords.reportsPassword, "7419");
}

TEST(OptionParser, OptionsGoAnywhereAndNegativeNumbersStayWords) {
    // The options come before and after the port; "-5" stays a word because it reads as a negative
    // number; an empty --reports-password is taken as a value; and " 4 " is accepted with its
    // blanks, as ParseWholeNumber allows.
    const ParsedLine parsed =
        Parse({"--json", "COM3", "cash-in", "--baud", "115200", "-5", "--cashier", "3",
               "--reports-password", "", "--programming-password=Пароль", "--count", " 4 "});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_TRUE(parsed.json);
    EXPECT_EQ(parsed.line.port, "COM3");
    EXPECT_EQ(parsed.line.baud, 115200);
    EXPECT_EQ(parsed.passwords.cashier, 3);
    EXPECT_EQ(parsed.passwords.reportsPassword, "");
    EXPECT_EQ(parsed.passwords.programmingPassword, "Пароль");
    EXPECT_EQ(parsed.count, 4);
    EXPECT_EQ(parsed.words, (std::vector<std::string>{"cash-in", "-5"}));
}

TEST(OptionParser, EverythingAfterTheDoubleDashIsAWord) {
    // After "--", "--json" is only a word and leaves the flag false.
    const ParsedLine parsed = Parse({"COM1", "42", "--", "--json", "--x"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_FALSE(parsed.json);
    EXPECT_EQ(parsed.words, (std::vector<std::string>{"42", "--json", "--x"}));
}

TEST(OptionParser, UnknownOptionsAreKeptOnlyWhenAsked) {
    // Without keepUnknownOptions the unknown option refuses the whole line; with it, the option
    // stays among the words in its place.
    EXPECT_FALSE(Parse({"COM1", "report", "z", "--delete-articles"}).ok);
    const ParsedLine kept = Parse({"COM1", "report", "z", "--delete-articles"}, true);
    ASSERT_TRUE(kept.ok);
    EXPECT_EQ(kept.words, (std::vector<std::string>{"report", "z", "--delete-articles"}));
    // Kept among the words, an option is still never taken for the port.
    const ParsedLine first = Parse({"-h", "drawer"}, true);
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.error, "unknown option -h");
}

TEST(OptionParser, HelpIsAskedLongOrShortAndNeedsNoPort) {
    // With addHelp, either spelling parses without a port and sets the flag, even under
    // keepUnknownOptions, so help is not passed through as a word.
    for (const char* asked : {"--help", "-h"}) {
        bool help = false;
        tools::LineOptions line;
        tools::OptionParser parser;
        parser.addLine(line);
        parser.addHelp(help);
        parser.keepUnknownOptions();
        std::string error;
        EXPECT_TRUE(parser.parse(std::vector<std::string>{asked}, error)) << error;
        EXPECT_TRUE(help) << asked;
    }
}

struct MistakeCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* error;
};

class OptionMistakeTest : public ::testing::TestWithParam<MistakeCase> {};

// Only a part of the message is checked, so the error text can carry more than the fragment given.
TEST_P(OptionMistakeTest, IsRefusedWithItsReason) {
    const ParsedLine parsed = Parse(GetParam().arguments);
    EXPECT_FALSE(parsed.ok);
    EXPECT_NE(parsed.error.find(GetParam().error), std::string::npos) << parsed.error;
}

// 4800 is not among the speeds offered, while 9600, 19200 and 115200 are accepted elsewhere; "-1"
// is refused for --cashier even though "-5" passes as a word; "-abc" is not a number, so it is
// refused with the hint to put dashed data after "--"; and "-v" before the port is refused as an
// unknown option.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionMistakeTest,
    ::testing::Values(MistakeCase{"NoPort", {}, "a port is needed"},
                      MistakeCase{"OnlyOptions", {"--json"}, "a port is needed"},
                      MistakeCase{"PortWithoutValue", {"--port"}, "--port needs a value"},
                      MistakeCase{"SpeedNotOffered", {"COM1", "--baud", "4800"}, "--baud"},
                      MistakeCase{"SpeedNotANumber", {"COM1", "--baud", "fast"}, "--baud"},
                      MistakeCase{"CashierNotANumber", {"COM1", "--cashier", "x"}, "--cashier"},
                      MistakeCase{"CashierNegative", {"COM1", "--cashier", "-1"}, "--cashier"},
                      MistakeCase{"NumberOutOfRange", {"COM1", "--count", "10"}, "1 to 9"},
                      MistakeCase{"FlagWithValue", {"COM1", "--json=1"}, "takes no value"},
                      MistakeCase{"Unknown", {"COM1", "--jsno"}, "unknown option --jsno"},
                      MistakeCase{"SingleDashBeforeThePort", {"-v", "COM1"}, "unknown option -v"},
                      MistakeCase{"DashedData", {"COM1", "42", "-abc"}, "go after --"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
