#pragma once

// The episode list's notices, held by the code ready for display (presentation forms, visual
// order). Plain texts:
//   locked:  "برای بازی کردن این قسمت" / "باید قسمت قبلش رو تموم کنی..."
//   restart: "میخوای که داستان از ابتدای * شروع بشه؟" / "اینجوری همه پیشرفتت پاک میشه."

namespace menu::texts {

inline constexpr const char* kLockedLine1 = "ﺖﻤﺴﻗ ﻦﯾﺍ ﻥﺩﺮﻛ ىﺯﺎﺑ ىﺍﺮﺑ";
inline constexpr const char* kLockedLine2 = "...ﯽﻨﻛ ﻡﻮﻤﺗ ﻭﺭ ﺶﻠﺒﻗ ﺖﻤﺴﻗ ﺪﯾﺎﺑ";
// "*" stands for the episode's name.
inline constexpr const char* kRestartLine1 = "؟ﻪﺸﺑ ﻉﻭﺮﺷ * ىﺍﺪﺘﺑﺍ ﺯﺍ ﻥﺎﺘﺳﺍﺩ ﻪﻛ ىﺍﻮﺨﯿﻣ";
inline constexpr const char* kRestartLine2 = ".ﻪﺸﯿﻣ کﺎﭘ ﺖﺘﻓﺮﺸﯿﭘ ﻪﻤﻫ ىﺭﻮﺠﻨﯾﺍ";

}  // namespace menu::texts
