/*
 * Maps link flag bits to their identifiers through one table searched in order. FlagNames tests
 * each of the 32 bits alone and joins the names it finds.
 */
#include "FlagNames.h"

#include "RetData.h"

namespace {

struct NamedFlag {
    std::uint32_t flag;
    const char* name;
};

constexpr NamedFlag kFlagNames[] = {
    {rfSyntaxError, "rfSyntaxError"},
    {rfInvalidCommand, "rfInvalidCommand"},
    {rfClockNotSet, "rfClockNotSet"},
    {rfPrinterFault, "rfPrinterFault"},
    {rfOverflow, "rfOverflow"},
    {rfNotAllowed, "rfNotAllowed"},
    {rfRamReset, "rfRamReset"},
    {rfRefundOpen, "rfRefundOpen"},
    {rfRamDestroyed, "rfRamDestroyed"},
    {rfPaperOut, "rfPaperOut"},
    {rfFiscalReceiptOpen, "rfFiscalReceiptOpen"},
    {rfNonFiscalReceiptOpen, "rfNonFiscalReceiptOpen"},
    {rfCoverOpen, "rfCoverOpen"},
    {rfNoFiscalMemory, "rfNoFiscalMemory"},
    {rfNumbersProgrammed, "rfNumbersProgrammed"},
    {rfFmWriteError, "rfFmWriteError"},
    {rfFmFull, "rfFmFull"},
    {rfFmReadOnly, "rfFmReadOnly"},
    {rfFmLastRecordError, "rfFmLastRecordError"},
    {rfFmFormatted, "rfFmFormatted"},
    {rfFiscalized, "rfFiscalized"},
    {rfTaxRatesSet, "rfTaxRatesSet"},
    {rfChecksumError, "rfChecksumError"},
    {rfNak, "rfNak"},
    {rfTimeout, "rfTimeout"},
    {rfGeneralError, "rfGeneralError"},
    {rfFmGeneralError, "rfFmGeneralError"},
    {rfRefused, "rfRefused"},
};

}  // namespace

// Compares the whole value, so only a value equal to one table entry finds a name; a value holding
// several flags gives nullptr.
const char* FlagName(std::uint32_t flag) {
    for (const NamedFlag& named : kFlagNames)
        if (named.flag == flag) return named.name;
    return nullptr;
}

std::string FlagNames(std::uint32_t flags) {
    std::string names;
    // Runs in bit order, not table order. A bit without a table entry is skipped without a blank,
    // e.g. flags holding bits 0 and 2 give their two names separated by one blank.
    for (int bit = 0; bit < 32; ++bit) {
        const char* name = FlagName(flags & (1u << bit));
        if (!name) continue;
        if (!names.empty()) names += ' ';
        names += name;
    }
    return names;
}
