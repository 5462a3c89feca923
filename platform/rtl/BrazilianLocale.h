#pragma once

namespace orv {

// The system speaks Portuguese (Brazil) whatever the machine's locale: Qt's own widgets write
// dates, sizes and numbers the Brazilian way ("13/12/2026 07:43", "1,03 KiB"). Called first in
// the main of every program, before its application object; the C runtime and the programs
// it starts keep the machine's locale.
void useBrazilianLocale();

} // namespace orv
