#pragma once

// The question whether Reza goes to work: a zone's go-to-work job and the street's work button
// ask it in the same words, in display form. Its plain text, by the house rules of
// docs/writing.md, is «می‌خوای بری سر کار؟» (kucheh text shape makes this form of it).

namespace street {

inline constexpr const char* kGoToWorkQuestion = "؟ﺭﺎﮐ ﺮﺳ ﯼﺮﺑ ﯼﺍﻮﺧ‌ﯽﻣ";

}  // namespace street
