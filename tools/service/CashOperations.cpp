// Operations of the page "Денежный ящик, внос-вынос, обнуление артикулов".

#include "DrawerAndCash.h"
#include "ServiceOperation.h"
#include "Windows1251.h"

namespace tools {

namespace {

// The page's defaults.
constexpr const char* kDefaultPulse = "20";
constexpr const char* kDefaultDeletionPassword = "7419";

std::optional<OperationRun> PrepareDrawer(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 1, error)) return std::nullopt;
    const std::string pulse = words.empty() ? kDefaultPulse : words[0];
    return [pulse](ServiceSurroundings& around) { return OpenCashDrawer(around, pulse); };
}

OperationRun CashRun(CashDirection direction, const std::string& amount) {
    return [direction, amount](ServiceSurroundings& around) {
        return MoveServiceCash(around, direction, amount);
    };
}

std::optional<OperationRun> PrepareCashIn(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
    return CashRun(CashDirection::In, words[0]);
}

std::optional<OperationRun> PrepareCashOut(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
    return CashRun(CashDirection::Out, words[0]);
}

std::optional<OperationRun> PrepareDeletion(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 1, error)) return std::nullopt;
    const std::string password =
        Utf8ToWindows1251(words.empty() ? kDefaultDeletionPassword : words[0]);
    return
        [password](ServiceSurroundings& around) { return DeleteUnsoldArticles(around, password); };
}

}  // namespace

std::vector<ServiceOperation> CashOperations() {
    return {
        {"drawer", "[MS]",
         "opens the cash drawer with a pulse of MS milliseconds, 5 to 150 "
         "(default 20)",
         PrepareDrawer},
        {"cash-in", "AMOUNT", "service cash-in of AMOUNT (\"12.5\" or \"12,5\")", PrepareCashIn},
        {"cash-out", "AMOUNT", "service cash-out of AMOUNT", PrepareCashOut},
        {"delete-articles", "[PASSWORD]",
         "deletes all unsold articles, with PASSWORD (default 7419)", PrepareDeletion},
    };
}

}  // namespace tools
