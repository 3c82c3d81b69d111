// Whether a text holds Japanese: kana, kanji, or full- and half-width forms.
#pragma once

#include <QString>
#include <algorithm>

namespace nubiro::testing {

inline bool ContainsJapanese(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
               (u >= 0xFF00 && u <= 0xFFEF);
    });
}

}  // namespace nubiro::testing
