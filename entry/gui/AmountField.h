#pragma once

class QLineEdit;

namespace fdx {

// Makes `edit` take only what an amount may hold: typed digits "0"-"9" and ".", at most
// ten characters in all. Backspace, cursor keys and shortcuts keep working.
void SetUpAmountField(QLineEdit* edit);

} // namespace fdx
