// The eighteen sub-tests of one pass: one table of number, title and run in pass order, and what
// each runs inside the frame of EnduranceRun.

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
    // Five copies of one non-fiscal line. The constructor shifts each one right by its indent, and
    // sub-test 7 prints them in this order.
    std::array<std::string, 5> nonFiscalLines;
    // Converted once, because Texts() builds a single instance. receipt() prints this line before
    // each sale.
    std::string fiscalLine = Utf8ToWindows1251("Фискальный  ТеКсТ");
    // The name given to article kTestArticle when sub-test 13 programs it.
    std::string articleName = Utf8ToWindows1251("Кулебяка");

    // Prefixes each copy with spaces. With the indents 0, 3, 6, 8 and 11, the fifth line is eleven
    // blanks followed by the converted text.
    TestTexts() {
        const std::string line = Utf8ToWindows1251("НеФиСкАлЬнЫй  Текст");
        const int indents[5] = {0, 3, 6, 8, 11};
        for (std::size_t i = 0; i < 5; ++i)
            nonFiscalLines[i] = std::string(static_cast<std::size_t>(indents[i]), ' ') + line;
    }
};

// A function-local static, so the conversions run on the first call only. Every later call returns
// the same object, so the c_str() pointers passed to the commands stay valid.
const TestTexts& Texts() {
    static const TestTexts texts;
    return texts;
}

// Passed as the tax group when the test article is programmed.
constexpr unsigned char kTaxGroupA = 0xC0;  // Cyrillic А in Windows-1251
// The article that programArticle programs and that both receipts sell; this ties sub-test 13 to
// the sales in sub-tests 14 and 15.
constexpr int kTestArticle = 100;
// Caps the sends of one window in displayLowerRow. The count includes the first send, so a window
// is sent at most 20 times.
constexpr int kDisplayResends = 20;

}  // namespace

// The array order is the order runPass walks. The fiscal flag marks 10 to 17, which are skipped
// together when the host asks. Each entry is called through a pointer to member, so its method
// must take no arguments and return Flow.
const std::array<EnduranceRun::Subtest, kEnduranceSubtests>& EnduranceRun::Subtests() {
    static constexpr std::array<Subtest, kEnduranceSubtests> kSubtests = {{
        {1, "Установка времени", &EnduranceRun::setClock, false},
        {2, "Печать диагностической информации", &EnduranceRun::printDiagnostics, false},
        {3, "Получить диагностическую информацию", &EnduranceRun::readDiagnostics, false},
        {4, "Получить дату/время", &EnduranceRun::readClock, false},
        {5, "Получить налоговый номер", &EnduranceRun::readTaxNumber, false},
        {6, "X-отчет", &EnduranceRun::xReport, false},
        {7, "Нефискальный чек", &EnduranceRun::nonFiscalReceipt, false},
        {8, "Тест индикаторов клиента - строка 2", &EnduranceRun::displayLowerRow, false},
        {9, "Тест индикаторов клиента - строка 1", &EnduranceRun::displayUpperRow, false},
        {10, "Z-отчет", &EnduranceRun::zReport, true},
        {11, "Служебный внос", &EnduranceRun::cashIn, true},
        {12, "Служебный вынос", &EnduranceRun::cashOut, true},
        {13, "Программирование артикулов", &EnduranceRun::programArticle, true},
        {14, "Фискальный чек", &EnduranceRun::fiscalReceipt, true},
        {15, "Чек возврата", &EnduranceRun::refundReceipt, true},
        {16, "Отчет проданных товаров", &EnduranceRun::soldArticlesReport, true},
        {17, "Z-отчет", &EnduranceRun::closingZReport, true},
        {18, "Тест таймера", &EnduranceRun::clockRuns, false},
    }};
    // Checked at compile time: an entry that is inserted or moved without renumbering fails the
    // build. This keeps the number - 1 index in EnduranceSubtestTitle right.
    static_assert(
        [] {
            for (std::size_t i = 0; i < kSubtests.size(); ++i)
                if (kSubtests[i].number != static_cast<int>(i) + 1) return false;
            return true;
        }(),
        "the sub-tests are numbered 1 to 18 in pass order");
    return kSubtests;
}

// Rejects numbers outside 1..18 before indexing. For example, 0 or 19 gives "", while 18 reads
// index 17, the timer sub-test.
const char* EnduranceSubtestTitle(int number) {
    if (number < 1 || number > kEnduranceSubtests) return "";
    return EnduranceRun::Subtests()[static_cast<std::size_t>(number - 1)].title;
}

// Sends passDate_ and passTime_, which beginPass fills at the start of every pass. The printer
// therefore gets the PC time from when the pass began, as dd-mm-yy and hh:mm, not the time of this
// call.
EnduranceRun::Flow EnduranceRun::setClock() {
    return oneCommand(
        {false, "Установка времени - успешно", "Ошибка установки времени", false},
        [this] { return SetDateTime(0, PrinterResults, 0, passDate_.c_str(), passTime_.c_str()); });
}

// Logs no answer line, only the success or failure line.
EnduranceRun::Flow EnduranceRun::printDiagnostics() {
    return oneCommand({false, "Печать диагностической информации - успешно",
                       "Ошибка печати диагностической информации", false},
                      [] { return PrintDiagnostics(0, PrinterResults, 0); });
}

// The same request identifyPrinter makes at the start; here its answer goes into the log.
EnduranceRun::Flow EnduranceRun::readDiagnostics() {
    return oneCommand({true, "Получить диагностическую информацию - успешно",
                       "Ошибка получения диагностической информации", false},
                      [] { return GetDiagnostics(0, PrinterResults, 0, 1); });
}

EnduranceRun::Flow EnduranceRun::readClock() {
    return oneCommand(
        {true, "Получить дату/время - успешно", "Ошибка получения даты/времени", true},
        [] { return GetDateTime(0, PrinterResults, 0); });
}

EnduranceRun::Flow EnduranceRun::readTaxNumber() {
    return oneCommand(
        {true, "Получить налоговый номер - успешно", "Ошибка получения налогового номера", true},
        [] { return GetTaxNumber(0, PrinterResults, 0); });
}

// The report character is '2' here and '0' in zReportThen. The password is read from the host on
// every call.
EnduranceRun::Flow EnduranceRun::xReport() {
    return oneCommand({true, "X-отчет - успешно", "Ошибка X-отчета", true}, [this] {
        return XZReport(0, PrinterResults, 0, around_.reportsPassword().c_str(), '2');
    });
}

// The Z report before the receipts ends without a spacer, the one after them with one.
EnduranceRun::Flow EnduranceRun::zReport() {
    return zReportThen(false);
}

EnduranceRun::Flow EnduranceRun::closingZReport() {
    return zReportThen(true);
}

// The one body shared by sub-tests 10 and 17; only the trailing spacer differs.
EnduranceRun::Flow EnduranceRun::zReportThen(bool spacer) {
    return oneCommand({true, "Z-отчет - успешно", "Ошибка Z-отчета", spacer}, [this] {
        return XZReport(0, PrinterResults, 0, around_.reportsPassword().c_str(), '0');
    });
}

// cashIn and cashOut send the same command and differ only in the sign of the sum (10.0 here,
// -10.0 there) and in the spacer.
EnduranceRun::Flow EnduranceRun::cashIn() {
    return oneCommand({true, "Служебный внос - успешно", "Ошибка служебного вноса", false},
                      [] { return CashInOut(0, PrinterResults, 0, 10.0); });
}

EnduranceRun::Flow EnduranceRun::cashOut() {
    return oneCommand({true, "Служебный вынос - успешно", "Ошибка служебного выноса", true},
                      [] { return CashInOut(0, PrinterResults, 0, -10.0); });
}

// The answer is not logged, only the success or failure line.
EnduranceRun::Flow EnduranceRun::programArticle() {
    return oneCommand(
        {false, "Программирование артикулов - успешно", "Ошибка программирования артикулов", true},
        [this] {
            return ProgramArticle(0, PrinterResults, 0, kTaxGroupA, kTestArticle, 1, 1.25,
                                  around_.programmingPassword().c_str(),
                                  Texts().articleName.c_str());
        });
}

EnduranceRun::Flow EnduranceRun::soldArticlesReport() {
    return oneCommand(
        {true, "Отчет проданных товаров - успешно", "Ошибка отчета проданных товаров", true},
        [this] {
            return ArticlesReport(0, PrinterResults, 0, around_.reportsPassword().c_str(), 'S');
        });
}

// The common body of twelve sub-tests. A failure is logged and counted but never ends the pass:
// the pause, the optional spacer and the checkpoint run either way, so the result is only Next or
// Stop.
EnduranceRun::Flow EnduranceRun::oneCommand(const OneCommand& texts,
                                            const std::function<int()>& call) {
    if (step(call)) {
        // answerLine logs whatever LastResult holds after the call.
        if (texts.showsAnswer) answerLine();
        around_.appendLog(texts.success);
    } else {
        failure(texts.failure);
    }
    pause();
    if (texts.spacer) spacer();
    return finish();
}

// A failed opening skips both the lines and the closing. A refused line stops the remaining lines,
// but the receipt is still closed. Only a failed closing aborts the run.
EnduranceRun::Flow EnduranceRun::nonFiscalReceipt() {
    if (!step([] { return OpenNonFiscalReceipt(0, PrinterResults, 0); })) {
        failure("Ошибка открытия нефискального чека");
        return finish();
    }
    for (const std::string& line : Texts().nonFiscalLines) {
        // The lambda captures the line by reference; step uses it before the loop moves on.
        if (step([&] { return PrintNonFiscalText(0, PrinterResults, 0, line.c_str()); })) continue;
        failure("Ошибка печати нефискального текста");
        break;
    }
    // abort returns Flow::Abort, which runPass passes up and run turns into Outcome::PrinterError.
    if (!step([] { return CloseNonFiscalReceipt(0, PrinterResults, 0); }))
        return abort("Ошибка закрытия нефискального чека");
    // Reached whenever the closing went through, including after a refused line.
    answerLine();
    around_.appendLog("Нефискальный чек - успешно");
    pause();
    spacer();
    return finish();
}

// Errors only counted, no message; a window that got no answer is sent again, up to 20 sends.
EnduranceRun::Flow EnduranceRun::displayLowerRow() {
    // Sends all 120 windows. Each send is judged, and a failed one only adds to TotalErrors, with
    // no log line, pause or spacer.
    ResultState& results = MainWindowResults();
    for (int window = 0; window < kDisplayWindows; ++window) {
        for (int sends = 1;; ++sends) {
            // Window w holds characters w to w+19 of the alphabet written twice. For example,
            // window 110 takes the last ten characters, then the first ten.
            std::string text = DisplayWindow(window);
            if (JudgedCall([&] { return DisplayLowerRow(0, PrinterResultsy, 0, text.data()); }) !=
                Outcome::Done)
                ++around_.runState().TotalErrors;
            // A window is sent again only while the last result carries rfTimeout. A window that
            // keeps timing out is sent 20 times and can add up to 20 errors.
            if (!(results.LastResult.Flags & rfTimeout) || sends >= kDisplayResends) break;
        }
        // A checkpoint after each window lets a stop take effect within one window.
        if (checkpoint() == Flow::Stop) return Flow::Stop;
    }
    return checkpoint();
}

EnduranceRun::Flow EnduranceRun::displayUpperRow() {
    // Counts failures only to choose the one closing line; each failure also adds to the run
    // total. Windows are never resent here.
    int failures = 0;
    for (int window = 0; window < kDisplayWindows; ++window) {
        std::string text = DisplayWindow(window);
        if (JudgedCall([&] { return DisplayUpperRow(0, PrinterResults, 0, text.data()); }) !=
            Outcome::Done) {
            ++around_.runState().TotalErrors;
            ++failures;
        }
        // Each window is followed by a checkpoint, so a stop ends the sub-test without its closing
        // line.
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
    // Chooses OpenRefundReceipt instead of OpenFiscalReceipt.
    bool refund;
    double quantity;
    double percent;
    double amount;
    // Whether Subtotal is sent before Total; only the fiscal receipt sends one.
    bool subtotal;
    // The sum passed to Total with the character 'P'.
    double payment;
    const char* openFailure;
    const char* saleFailure;
    const char* closeFailure;
    const char* success;
};

namespace {

// Fiscal: quantity 4, percent -5, amount 0, a subtotal, and a payment of 10.0.
const ReceiptSubtest kFiscalReceipt = {false,
                                       4.0,
                                       -5.0,
                                       0,
                                       true,
                                       10.0,
                                       "Ошибка открытия фискального чека",
                                       "Ошибка продажи товара",
                                       "Ошибка закрытия фискального чека",
                                       "Фискальный чек - успешно"};
// Refund: quantity 2, percent 0, amount -1.0, no subtotal, and a payment of 5.0.
const ReceiptSubtest kRefundReceipt = {true,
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
    // Read once per receipt and captured by reference by the opening lambda below.
    const std::string password = around_.cashierPassword();
    const int cashier = around_.testCashier();
    // Both opening routines have one signature, so one pointer serves both receipts.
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
    // The subtotal and the total share one failure line, and either failure ends the run through
    // abort.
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
    // Logs the printer's answer on success, so the two clock readings stand in the log a wait
    // apart.
    const auto readClock = [this] {
        if (step([] { return GetDateTime(0, PrinterResults, 0); }))
            answerLine();
        else
            failure("Ошибка получения даты/времени");
    };
    readClock();
    // Waits timerWaitMs, 60000 unless the host overrides it. The checkpoint right after lets a
    // stop pressed during the wait end the pass before the second reading.
    around_.wait(around_.timerWaitMs());
    if (checkpoint() == Flow::Stop) return Flow::Stop;
    readClock();
    pause();
    spacer();
    return finish();
}
