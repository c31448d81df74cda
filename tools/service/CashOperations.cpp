// Operations of the page "Денежный ящик, внос-вынос, обнуление артикулов".

#include "DrawerAndCash.h"
#include "ServiceOperation.h"
#include "TypedField.h"

namespace tools {

namespace {

// The page's defaults.
constexpr const char* kDefaultPulse = "20";
constexpr const char* kDefaultDeletionPassword = "7419";

// A wrong word count returns nullopt with error set. A pulse the validator rejects still returns a
// run, through RefusedRun, that carries the refusal. The pulse is copied into the run, which can
// be used later.
std::optional<OperationRun> PrepareDrawer(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 1, error)) return std::nullopt;
    const std::string pulse = words.empty() ? kDefaultPulse : words[0];
    std::string refusal;
    if (!JudgeDrawerPulse(pulse, refusal)) return RefusedRun(refusal);
    return [pulse](ToolHost& host) { return OpenCashDrawer(host, pulse); };
}

// Exactly one word, the amount, is required. Cash-in and cash-out share this check and differ only
// in the direction captured by the run.
std::optional<OperationRun> PrepareCash(CashDirection direction, const OperationWords& words,
                                        std::string& error) {
    if (!ExpectWordCount(words, 1, 1, error)) return std::nullopt;
    const std::string amount = words[0];
    std::string refusal;
    if (!JudgeCashAmount(amount, refusal)) return RefusedRun(refusal);
    return [direction, amount](ToolHost& host) {
        return MoveServiceCash(host, direction, amount);
    };
}

// The password, given or "7419" by default, goes through TypedField labelled "Пароль". If it is
// rejected there, nullopt is returned with the error set.
std::optional<OperationRun> PrepareDeletion(const OperationWords& words, std::string& error) {
    if (!ExpectWordCount(words, 0, 1, error)) return std::nullopt;
    const std::optional<std::string> password = TypedField(
        words.empty() ? kDefaultDeletionPassword : words[0], "Пароль", FieldPlace::Last, error);
    if (!password) return std::nullopt;
    return [password = *password](ToolHost& host) { return DeleteUnsoldArticles(host, password); };
}

}  // namespace

// Each entry holds the operation's word, its argument pattern, its help text and the function that
// prepares it. The two cash entries bind their direction through small lambdas around PrepareCash.
std::vector<ServiceOperation> CashOperations() {
    return {
        {"drawer", "[MS]",
         "opens the cash drawer with a pulse of MS milliseconds, 5 to 150 "
         "(default 20)",
         PrepareDrawer},
        {"cash-in", "AMOUNT",
         "service cash-in of AMOUNT (\"12.5\" or \"12,5\", at most two decimals)",
         [](const OperationWords& words, std::string& error) {
             return PrepareCash(CashDirection::In, words, error);
         }},
        {"cash-out", "AMOUNT", "service cash-out of AMOUNT",
         [](const OperationWords& words, std::string& error) {
             return PrepareCash(CashDirection::Out, words, error);
         }},
        {"delete-articles", "[PASSWORD]",
         "deletes all unsold articles, with PASSWORD (default 7419)", PrepareDeletion},
    };
}

}  // namespace tools
