#pragma once

#include <QObject>
#include <QPointer>

#include <array>

class QLineEdit;
class QPushButton;
class QWidget;

namespace fdx {

// The numeric keypad under the amount field, for handsets with no hardware keyboard. Its
// twelve buttons are children of the dialog and exist only while the amount field or one
// of them has the focus; each key types into the field as the keyboard would, so the
// field's own filter and length limit apply and a selection is replaced; a tap never takes
// the focus from the field.
class AmountKeypad : public QObject {
    Q_OBJECT
public:
    AmountKeypad(QWidget* dialog, QLineEdit* amountField);
    ~AmountKeypad() override;

private:
    void focusMoved(QWidget* now);
    void show();
    void remove();
    bool created() const;
    void create();
    void press(std::size_t index);

    QWidget* m_dialog;
    QPointer<QLineEdit> m_field;
    // Guarded: the dialog deletes its children on its own when it closes.
    std::array<QPointer<QPushButton>, 12> m_buttons;
};

} // namespace fdx
