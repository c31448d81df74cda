#pragma once

#include <array>
#include <string>

// The vendor's telephone number printed in the receipt header.
inline constexpr const char* kVendorTelephone = "+380 44 000-00-00";

// The eight receipt header lines an endurance run programs (UTF-8).
inline std::array<std::string, 8> EnduranceReceiptHeader() {
    return {"У К Р А Ї Н А",
            "м. К и ї в",
            "АТ \"ВЕЛКОР УКРАЇНА\"",
            std::string("тел. ") + kVendorTelephone,
            "",
            "",
            "",
            ""};
}
