/*
 * Converts each typed text through TypedField in order and stops at the first refusal, whose
 * reason TypedField has already written into refusal. Texts converted before it are dropped.
 */
#include "TypedTexts.h"

std::optional<std::vector<std::string>> JudgeTypedTexts(const std::vector<TypedText>& texts,
                                                        std::string& refusal) {
    std::vector<std::string> windows1251;
    for (const TypedText& text : texts) {
        std::optional<std::string> field = TypedField(text.utf8, text.field, text.place, refusal);
        if (!field) return std::nullopt;
        windows1251.push_back(std::move(*field));
    }
    return windows1251;
}
