#pragma once

#include <QIcon>

namespace fdx {

// The pictures on the main sheet's tabs, which carry no text.
enum class TabIcon { Company, Personal, HomeCurrency, ExchangeRates, ImageSource, Field1List, Field2List };

// The icon drawn at the sizes a phone and a desktop ask for, so it is never scaled up.
QIcon DrawTabIcon(TabIcon which);

} // namespace fdx
