#pragma once

// Every language the program speaks. The program's own, Russian, comes
// first and English, everyone else's, second; the others follow. A new
// language is a file of its texts (as texts_uk.h is) and a line here.

#include "base/texts_en.h"
#include "base/texts_ru.h"
#include "base/texts_uk.h"

namespace zandrel::texts {

inline constexpr const Catalogue *Catalogues[] = {
    &RussianTexts,
    &EnglishTexts,
    &UkrainianTexts,
};

} // namespace zandrel::texts
