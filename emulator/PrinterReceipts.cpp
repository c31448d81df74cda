// Receipts, payments and cash: what a printer allows in which order.

#include "DataFields.h"
#include "VirtualPrinter.h"
#include "Windows1251.h"

namespace emulator {

namespace {

// Ceiling for one sale's amount and for the receipt total after adding it; sale refuses anything
// above it with s1 set and books nothing.
constexpr double kLargestAmount = 99999999.99;

// "[-]article[*quantity][,percent | ;amount]"
struct SaleLine {
    // Set by a leading '-'; sale then negates the computed amount and subtracts the quantity
    // instead of adding it.
    bool correction = false;
    int article = 0;
    // Stays 1 when the text has no '*' part, so "7" sells one unit of article 7.
    double quantity = 1;
    // Filled from a ',' adjustment, while amount is filled from a ';' one; only the first of the
    // two signs counts, so at most one of them is non-zero.
    double percent = 0;
    double amount = 0;
};

// Peels the text from the outside in: the sign, then everything after the first ',' or ';', then
// everything after '*', leaving the article number. Example: "-12*1.5,10" gives correction,
// article 12, quantity 1.5 and percent 10. A part that fails to parse makes the whole line
// nullopt.
std::optional<SaleLine> ParseSaleLine(std::string text) {
    SaleLine line;
    if (!text.empty() && text[0] == '-') {
        line.correction = true;
        text.erase(0, 1);
    }
    std::string adjustment;
    char adjustmentKind = 0;
    // Cutting at ',' or ';' before looking for '*' keeps a '*' inside the adjustment with the
    // adjustment, where its parse fails.
    if (const auto at = text.find_first_of(",;"); at != std::string::npos) {
        adjustmentKind = text[at];
        adjustment = text.substr(at + 1);
        text.resize(at);
    }
    std::string quantity;
    if (const auto star = text.find('*'); star != std::string::npos) {
        quantity = text.substr(star + 1);
        text.resize(star);
    }
    const std::optional<long> article = ParseInteger(text);
    // Zero or negative article numbers are syntax errors.
    if (!article || *article <= 0) return std::nullopt;
    line.article = static_cast<int>(*article);
    if (!quantity.empty()) {
        // The quantity takes up to three decimals and must be above zero.
        const std::optional<double> q = ParseAmount(quantity, 3);
        if (!q || *q <= 0) return std::nullopt;
        line.quantity = *q;
    }
    if (adjustmentKind) {
        const std::optional<double> value = ParseAmount(adjustment, 2);
        if (!value) return std::nullopt;
        (adjustmentKind == ',' ? line.percent : line.amount) = *value;
        // Only the percent is range-checked; a ';' amount passes with any value ParseAmount
        // accepts, negative included.
        if (line.percent < -99.99 || line.percent > 99.99) return std::nullopt;
    }
    return line;
}

}  // namespace

// Refused while any receipt is open; marking the receipt NonFiscal is what lets nonFiscalText and
// closeNonFiscal through.
CommandResult VirtualPrinter::openNonFiscal(const std::string&) {
    CommandResult result;
    if (receiptOpen()) return NotAllowed();
    if (printingBlocked(result)) return result;
    state_.receipt = Receipt{ReceiptKind::NonFiscal};
    print(Utf8ToWindows1251("      НЕФІСКАЛЬНИЙ ЧЕК"));
    result.durationMs = durations_.receiptLine;
    return result;
}

CommandResult VirtualPrinter::nonFiscalText(const std::string& data) {
    CommandResult result;
    // Only inside a non-fiscal receipt; the data is printed as it came.
    if (state_.receipt.kind != ReceiptKind::NonFiscal) return NotAllowed();
    if (printingBlocked(result)) return result;
    print(data);
    result.durationMs = durations_.receiptLine;
    return result;
}

CommandResult VirtualPrinter::closeNonFiscal(const std::string&) {
    CommandResult result;
    if (state_.receipt.kind != ReceiptKind::NonFiscal) return NotAllowed();
    // The receipt is reset before the footer is printed, and the number is taken from the same
    // counter that closeFiscal uses.
    state_.receipt = Receipt{};
    print(Utf8ToWindows1251("      НЕФІСКАЛЬНИЙ ЧЕК"));
    print("");
    result.data = std::to_string(++state_.lastReceiptNumber);
    result.durationMs = durations_.receiptEnd;
    return result;
}

CommandResult VirtualPrinter::openFiscal(const std::string& data) {
    return openReceipt(data, ReceiptKind::Fiscal);
}

CommandResult VirtualPrinter::openRefund(const std::string& data) {
    return openReceipt(data, ReceiptKind::Refund);
}

// "operator,password,number,I"
CommandResult VirtualPrinter::openReceipt(const std::string& data, ReceiptKind kind) {
    // At least three fields are needed; the third must be an integer but is not kept, and any
    // fourth field is ignored.
    const std::vector<std::string> fields = SplitFields(data);
    if (fields.size() < 3) return SyntaxError();
    const std::optional<long> operatorNumber = ParseInteger(fields[0]);
    if (!operatorNumber || !ParseInteger(fields[2])) return SyntaxError();
    // Syntax is checked first, so a malformed request gets SyntaxError even while a receipt is
    // already open.
    if (receiptOpen() || !passwordMatches(static_cast<int>(*operatorNumber), fields[1]))
        return NotAllowed();
    CommandResult result;
    if (printingBlocked(result)) return result;
    // The operator number is kept so that closeFiscal can credit this cashier.
    state_.receipt = Receipt{kind, static_cast<int>(*operatorNumber)};
    for (const std::string& line : state_.header)
        if (!line.empty()) print(line);
    const auto& cashier = state_.operators[static_cast<std::size_t>(*operatorNumber)];
    // Refund receipts put a label before the cashier's name; fiscal ones print the name alone.
    print(Utf8ToWindows1251(kind == ReceiptKind::Refund ? "ВИДАТКОВИЙ ЧЕК  " : "") + cashier.name);
    result.durationMs = durations_.receiptLine;
    return result;
}

CommandResult VirtualPrinter::fiscalText(const std::string& data) {
    CommandResult result;
    // Free text is allowed only before total has started the payment.
    if (!fiscalReceiptOpen() || state_.receipt.paymentStarted) return NotAllowed();
    if (printingBlocked(result)) return result;
    print(data);
    result.durationMs = durations_.receiptLine;
    return result;
}

CommandResult VirtualPrinter::sale(const std::string& data) {
    const std::optional<SaleLine> line = ParseSaleLine(data);
    if (!line) return SyntaxError();
    if (!fiscalReceiptOpen() || state_.receipt.paymentStarted) return NotAllowed();
    const auto found = state_.articles.find(line->article);
    if (found == state_.articles.end()) return NotAllowed();
    Article& article = found->second;
    // Example: price 10, quantity 2, ",-10" gives 10 × 2 × 0.9 = 18; with ";1.50" instead it gives
    // 21.50. A correction then negates the whole result.
    double amount = article.price * line->quantity * (1 + line->percent / 100) + line->amount;
    if (line->correction) amount = -amount;
    CommandResult result;
    // This check runs before printingBlocked, so an over-limit sale answers with s1 set even when
    // printing is blocked.
    if (amount > kLargestAmount || state_.receipt.total + amount > kLargestAmount) {
        result.s1 = 0x01;
        return result;
    }
    if (printingBlocked(result)) return result;
    // The receipt total takes the amount's own sign, while the article counters are also flipped
    // for refunds, so a refund lowers the sold quantity and amount since the last Z report.
    state_.receipt.total += amount;
    const double sign = state_.receipt.kind == ReceiptKind::Refund ? -1 : 1;
    article.soldQuantity += sign * (line->correction ? -line->quantity : line->quantity);
    article.soldAmount += sign * amount;
    print(article.name + "  " + AmountText(line->quantity) + " x " + AmountText(article.price) +
          " = " + AmountText(amount));
    // The answer carries the running receipt total after this sale.
    result.data = "P," + AmountText(state_.receipt.total);
    result.durationMs = durations_.receiptLine;
    return result;
}

// "PD[,percent | ;amount]"
CommandResult VirtualPrinter::subtotal(const std::string& data) {
    // The first two characters must each be '0' or '1'; only the first one, print or not, is acted
    // on.
    if (data.size() < 2 || (data[0] != '0' && data[0] != '1') || (data[1] != '0' && data[1] != '1'))
        return SyntaxError();
    double percent = 0;
    double amount = 0;
    if (data.size() > 2) {
        // The value starts at index 3, right after the ',' (percent) or ';' (amount) at index 2.
        const std::optional<double> value = ParseAmount(data.substr(3), 2);
        if (!value || (data[2] != ',' && data[2] != ';')) return SyntaxError();
        (data[2] == ',' ? percent : amount) = *value;
    }
    if (!fiscalReceiptOpen() || state_.receipt.paymentStarted) return NotAllowed();
    CommandResult result;
    // Example: total 100 with ",5" becomes 105, and with ";-2" it becomes 98; no article counter
    // changes.
    state_.receipt.total += state_.receipt.total * percent / 100 + amount;
    if (data[0] == '1') print(Utf8ToWindows1251("ПІДСУМОК  ") + AmountText(state_.receipt.total));
    result.data = AmountText(state_.receipt.total);
    result.durationMs = durations_.receiptLine;
    return result;
}

// "text TAB letter amount"
CommandResult VirtualPrinter::total(const std::string& data) {
    const auto tab = data.find('\t');
    if (tab == std::string::npos || tab + 1 >= data.size()) return SyntaxError();
    // The payment letter sits right after the tab and must be one of P N C D I J; the amount
    // follows it.
    const char letter = data[tab + 1];
    const std::optional<double> paid = ParseAmount(data.substr(tab + 2), 2);
    if (std::string("PNCDIJ").find(letter) == std::string::npos || !paid || *paid < 0)
        return SyntaxError();
    // Payments may repeat until paid covers total; after that, further total calls are refused.
    if (!fiscalReceiptOpen() || state_.receipt.paymentDone) return NotAllowed();
    CommandResult result;
    Receipt& receipt = state_.receipt;
    // paymentStarted is what blocks further sales, subtotals and fiscal text.
    receipt.paymentStarted = true;
    receipt.paid += *paid;
    // Half a cent of tolerance: total 10.00 with 9.996 paid counts as done.
    receipt.paymentDone = receipt.paid + 0.005 >= receipt.total;
    if (tab > 0) print(data.substr(0, tab));
    print(Utf8ToWindows1251("СУМА  ") + AmountText(receipt.total));
    print(Utf8ToWindows1251("ОПЛАТА  ") + AmountText(*paid));
    // Example: total 25.50 and 20 paid answer "D5.50"; a further 10 makes paid 30 and answers
    // "R4.50".
    result.data = receipt.paymentDone ? "R" + AmountText(receipt.paid - receipt.total)
                                      : "D" + AmountText(receipt.total - receipt.paid);
    result.durationMs = durations_.receiptLine;
    return result;
}

CommandResult VirtualPrinter::closeFiscal(const std::string&) {
    if (!fiscalReceiptOpen() || !state_.receipt.paymentDone) return NotAllowed();
    // The receipt is copied because state_.receipt is reset before the number is printed.
    const Receipt receipt = state_.receipt;
    const bool refund = receipt.kind == ReceiptKind::Refund;
    (refund ? state_.dayRefunds : state_.daySales) += receipt.total;
    // The drawer moves by the receipt total, not by the amount paid, so change given never reaches
    // drawerCash.
    state_.drawerCash += refund ? -receipt.total : receipt.total;
    Operator& cashier = state_.operators[static_cast<std::size_t>(receipt.operatorNumber)];
    ++cashier.receipts;
    cashier.sales += refund ? -receipt.total : receipt.total;
    state_.receipt = Receipt{};
    CommandResult result;
    result.data = std::to_string(++state_.lastReceiptNumber);
    print(Utf8ToWindows1251("ФІСКАЛЬНИЙ ЧЕК № ") + result.data + "  " + clockText());
    print("");
    result.durationMs = durations_.receiptEnd;
    return result;
}

CommandResult VirtualPrinter::cancelReceipt(const std::string&) {
    // Cancelling is allowed after payment has started but not once it is done; nothing is added to
    // the day totals or the drawer.
    if (!fiscalReceiptOpen() || state_.receipt.paymentDone) return NotAllowed();
    state_.receipt = Receipt{};
    print(Utf8ToWindows1251("ЧЕК АНУЛЬОВАНО"));
    print("");
    CommandResult result;
    result.durationMs = durations_.receiptEnd;
    return result;
}

CommandResult VirtualPrinter::cut(const std::string&) {
    CommandResult result;
    // Works with or without an open receipt.
    if (printingBlocked(result)) return result;
    print("--------------------------------  8<");
    result.durationMs = durations_.cut;
    return result;
}

CommandResult VirtualPrinter::drawer(const std::string& data) {
    if (!data.empty()) {
        const std::optional<long> pulse = ParseInteger(data);
        // Only the range 1..255 is checked; every accepted call counts one pulse.
        if (!pulse || *pulse < 1 || *pulse > 255) return SyntaxError();
    }
    ++state_.drawerPulses;
    CommandResult result;
    result.durationMs = durations_.drawer;
    return result;
}

// "" tells the cash; an amount books it in (positive) or out (negative).
CommandResult VirtualPrinter::cashInOut(const std::string& data) {
    double amount = 0;
    if (!data.empty()) {
        const std::optional<double> value = ParseAmount(data, 2);
        if (!value) return SyntaxError();
        amount = *value;
    }
    // Example: with 10.00 in the drawer, -10.004 passes and -10.01 is refused.
    if (receiptOpen() || state_.drawerCash + amount < -0.005) return NotAllowed();
    CommandResult result;
    // An empty or zero amount prints nothing and only answers the current figures.
    if (amount != 0) {
        if (printingBlocked(result)) return result;
        state_.drawerCash += amount;
        (amount > 0 ? state_.cashIn : state_.cashOut) += amount > 0 ? amount : -amount;
        print(Utf8ToWindows1251(amount > 0 ? "СЛУЖБОВЕ ВНЕСЕННЯ  " : "СЛУЖБОВА ВИДАЧА  ") +
              AmountText(amount > 0 ? amount : -amount));
        print("");
        result.durationMs = durations_.receiptEnd;
    }
    result.data = "P," + AmountText(state_.drawerCash) + "," + AmountText(state_.cashIn) + "," +
                  AmountText(state_.cashOut);
    return result;
}

// Only reports how long the beep takes.
CommandResult VirtualPrinter::beep(const std::string&) {
    CommandResult result;
    result.durationMs = durations_.beep;
    return result;
}

}  // namespace emulator
