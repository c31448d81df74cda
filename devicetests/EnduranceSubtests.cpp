// The eighteen sub-tests of one pass, each inside the frame of EnduranceRun.

#include <array>

#include "Commands.h"
#include "DisplayAlphabet.h"
#include "EnduranceRun.h"
#include "JudgedCall.h"
#include "Results.h"
#include "Windows1251.h"

namespace {

// Texts the printer receives, in Windows-1251.
struct TestTexts {
    std::array<std::string, 5> nonFiscalLines;
    std::string fiscalLine = Utf8ToWindows1251("Фискальный  ТеКсТ");
    std::string articleName = Utf8ToWindows1251("Кулебяка");

    TestTexts() {
        const std::string line = Utf8ToWindows1251("НеФиСкАлЬнЫй  Текст");
        const int indents[5] = {0, 3, 6, 8, 11};
        for (std::size_t i = 0; i < 5; ++i)
            nonFiscalLines[i] = std::string(static_cast<std::size_t>(indents[i]), ' ') + line;
    }
};

const TestTexts& Texts() {
    static const TestTexts texts;
    return texts;
}

constexpr unsigned char kTaxGroupA = 0xC0;  // Cyrillic А in Windows-1251
constexpr int kTestArticle = 100;
constexpr int kDisplayResends = 20;

// A sub-test of one command: its answer (when shown) and success line, or its failure line.
struct SimpleSubtest {
    bool showsAnswer;
    const char* success;
    const char* failure;
    bool spacer;
};

const SimpleSubtest* SimpleSubtestFor(int number) {
    static const SimpleSubtest kSubtests[] = {
        {},
        {false, "Установка времени - успешно", "Ошибка установки времени", false},
        {false, "Печать диагностической информации - успешно",
         "Ошибка печати диагностической информации", false},
        {true, "Получить диагностическую информацию - успешно",
         "Ошибка получения диагностической информации", false},
        {true, "Получить дату/время - успешно", "Ошибка получения даты/времени", true},
        {true, "Получить налоговый номер - успешно", "Ошибка получения налогового номера", true},
        {true, "X-отчет - успешно", "Ошибка X-отчета", true},
        {},
        {},
        {},
        {true, "Z-отчет - успешно", "Ошибка Z-отчета", false},
        {true, "Служебный внос - успешно", "Ошибка служебного вноса", false},
        {true, "Служебный вынос - успешно", "Ошибка служебного выноса", true},
        {false, "Программирование артикулов - успешно", "Ошибка программирования артикулов", true},
        {},
        {},
        {true, "Отчет проданных товаров - успешно", "Ошибка отчета проданных товаров", true},
        {true, "Z-отчет - успешно", "Ошибка Z-отчета", true},
    };
    return &kSubtests[number];
}

}  // namespace

const char* EnduranceSubtestTitle(int number) {
    static const char* const kTitles[] = {
        "",
        "Установка времени",
        "Печать диагностической информации",
        "Получить диагностическую информацию",
        "Получить дату/время",
        "Получить налоговый номер",
        "X-отчет",
        "Нефискальный чек",
        "Тест индикаторов клиента - строка 2",
        "Тест индикаторов клиента - строка 1",
        "Z-отчет",
        "Служебный внос",
        "Служебный вынос",
        "Программирование артикулов",
        "Фискальный чек",
        "Чек возврата",
        "Отчет проданных товаров",
        "Z-отчет",
        "Тест таймера",
    };
    return number >= 1 && number <= kEnduranceSubtests ? kTitles[number] : "";
}

EnduranceRun::Flow EnduranceRun::simpleSubtest(int number) {
    const SimpleSubtest& subtest = *SimpleSubtestFor(number);
    open(number);
    const auto command = [this, number] {
        const std::string reports = around_.reportsPassword();
        switch (number) {
            case 1:
                return SetDateTime(0, PrinterResults, 0, passDate_.c_str(), passTime_.c_str());
            case 2:
                return PrintDiagnostics(0, PrinterResults, 0);
            case 3:
                return GetDiagnostics(0, PrinterResults, 0, 1);
            case 4:
                return GetDateTime(0, PrinterResults, 0);
            case 5:
                return GetTaxNumber(0, PrinterResults, 0);
            case 6:
                return XZReport(0, PrinterResults, 0, reports.c_str(), '2');
            case 10:
            case 17:
                return XZReport(0, PrinterResults, 0, reports.c_str(), '0');
            case 11:
                return CashInOut(0, PrinterResults, 0, 10.0);
            case 12:
                return CashInOut(0, PrinterResults, 0, -10.0);
            case 13:
                return ProgramArticle(0, PrinterResults, 0, kTaxGroupA, kTestArticle, 1, 1.25,
                                      around_.programmingPassword().c_str(),
                                      Texts().articleName.c_str());
            case 16:
                return ArticlesReport(0, PrinterResults, 0, reports.c_str(), 'S');
            default:
                return 0;
        }
    };
    if (step(command)) {
        if (subtest.showsAnswer) answerLine();
        around_.appendLog(subtest.success);
    } else {
        failure(subtest.failure);
    }
    pause();
    if (subtest.spacer) spacer();
    return finish();
}

EnduranceRun::Flow EnduranceRun::nonFiscalReceipt() {
    open(7);
    if (!step([] { return OpenNonFiscalReceipt(0, PrinterResults, 0); })) {
        failure("Ошибка открытия нефискального чека");
        return finish();
    }
    for (const std::string& line : Texts().nonFiscalLines) {
        if (step([&] { return PrintNonFiscalText(0, PrinterResults, 0, line.c_str()); })) continue;
        failure("Ошибка печати нефискального текста");
        break;
    }
    if (!step([] { return CloseNonFiscalReceipt(0, PrinterResults, 0); }))
        return abort("Ошибка закрытия нефискального чека");
    answerLine();
    around_.appendLog("Нефискальный чек - успешно");
    pause();
    spacer();
    return finish();
}

// Errors only counted, no message; a window that got no answer is sent again, up to 20 sends.
EnduranceRun::Flow EnduranceRun::displayLowerRow() {
    open(8);
    ResultState& results = MainWindowResults();
    for (int window = 0; window < kDisplayWindows; ++window) {
        for (int sends = 1;; ++sends) {
            std::string text = DisplayWindow(window);
            if (JudgedCall([&] { return DisplayLowerRow(0, PrinterResultsy, 0, text.data()); }) !=
                Outcome::Done)
                ++around_.runState().TotalErrors;
            if (!(results.LastResult.Flags & rfTimeout) || sends >= kDisplayResends) break;
        }
        if (checkpoint() == Flow::Stop) return Flow::Stop;
    }
    return checkpoint();
}

EnduranceRun::Flow EnduranceRun::displayUpperRow() {
    open(9);
    int failures = 0;
    for (int window = 0; window < kDisplayWindows; ++window) {
        std::string text = DisplayWindow(window);
        if (JudgedCall([&] { return DisplayUpperRow(0, PrinterResults, 0, text.data()); }) !=
            Outcome::Done) {
            ++around_.runState().TotalErrors;
            ++failures;
        }
        if (checkpoint() == Flow::Stop) return Flow::Stop;
    }
    around_.appendLog(failures ? "Ошибка теста индикаторов клиента"
                               : "Тест индикаторов клиента - успешно");
    pause();
    spacer();
    return finish();
}

// What differs between the fiscal receipt and the refund receipt of a pass.
struct ReceiptSubtest {
    int number;
    bool refund;
    double quantity;
    double percent;
    double amount;
    bool subtotal;
    double payment;
    const char* openFailure;
    const char* saleFailure;
    const char* closeFailure;
    const char* success;
};

namespace {

const ReceiptSubtest kFiscalReceipt = {14,
                                       false,
                                       4.0,
                                       -5.0,
                                       0,
                                       true,
                                       10.0,
                                       "Ошибка открытия фискального чека",
                                       "Ошибка продажи товара",
                                       "Ошибка закрытия фискального чека",
                                       "Фискальный чек - успешно"};
const ReceiptSubtest kRefundReceipt = {15,
                                       true,
                                       2.0,
                                       0,
                                       -1.0,
                                       false,
                                       5.0,
                                       "Ошибка открытия чека возврата",
                                       "Ошибка возврата товара",
                                       "Ошибка закрытия чека возврата",
                                       "Чек возврата товара - успешно"};

}  // namespace

EnduranceRun::Flow EnduranceRun::fiscalReceipt() {
    return receipt(kFiscalReceipt);
}

EnduranceRun::Flow EnduranceRun::refundReceipt() {
    return receipt(kRefundReceipt);
}

// A failed opening skips the receipt; a refused text skips the sale; a refused sale still gets
// the payment and the closing. A failing subtotal, payment or closing ends the run.
EnduranceRun::Flow EnduranceRun::receipt(const ReceiptSubtest& receipt) {
    open(receipt.number);
    const std::string password = around_.cashierPassword();
    const int cashier = around_.testCashier();
    const auto openReceipt = receipt.refund ? OpenRefundReceipt : OpenFiscalReceipt;
    if (!step([&] { return openReceipt(0, PrinterResults, 0, cashier, password.c_str(), 1, 1); })) {
        failure(receipt.openFailure);
        return finish();
    }
    if (!step([] { return PrintFiscalText(0, PrinterResults, 0, Texts().fiscalLine.c_str()); })) {
        failure("Ошибка печати фискального текста");
    } else if (!step([&] {
                   return RegisterSaleAndDisplay(0, PrinterResults, 0, 1, kTestArticle,
                                                 receipt.quantity, receipt.percent, receipt.amount);
               })) {
        failure(receipt.saleFailure);
    }
    if (receipt.subtotal && !step([] { return Subtotal(0, PrinterResults, 0, 1, 1, 0, -1.0); }))
        return abort("Ошибка оплаты");
    if (!step([&] { return Total(0, PrinterResults, 0, "", 'P', receipt.payment); }))
        return abort("Ошибка оплаты");
    if (!step([] { return CloseFiscalReceipt(0, PrinterResults, 0); }))
        return abort(receipt.closeFailure);
    around_.appendLog(receipt.success);
    pause();
    spacer();
    return finish();
}

// Two readings of the printer's clock a minute apart; the log shows whether it runs.
EnduranceRun::Flow EnduranceRun::clockRuns() {
    open(18);
    const auto readClock = [this] {
        if (step([] { return GetDateTime(0, PrinterResults, 0); }))
            answerLine();
        else
            failure("Ошибка получения даты/времени");
    };
    readClock();
    around_.wait(around_.timerWaitMs());
    if (checkpoint() == Flow::Stop) return Flow::Stop;
    readClock();
    pause();
    spacer();
    return finish();
}
