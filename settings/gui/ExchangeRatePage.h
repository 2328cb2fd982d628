#pragma once

#include "settings/gui/SettingsPage.h"

#include <QString>

#include <atomic>

class QComboBox;
class QLabel;
class QLineEdit;

namespace fdx {

// The two exchange rates between the home currency and one foreign currency, each way.
// Closing the page, or choosing another currency, stores a pair only when the user typed
// a rate for it: the typed rate one way and its reciprocal the other.
class ExchangeRatePage : public SettingsPage {
    Q_OBJECT
public:
    // `currency` is shown first when given, else the foreign currency shown last time.
    explicit ExchangeRatePage(QStringView currency, QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    void loadRates();
    // Shows `rate` in `edit` and its reciprocal in the other edit; a null edit empties both.
    void showRates(QLineEdit* edit, double rate);
    void rateEdited(QLineEdit* changed, QLineEdit* other);
    void showSentences();
    void foreignChosen(int index);

    QString m_home;
    QString m_foreign;
    QLabel* m_homeHeading;
    QComboBox* m_foreignChoice;
    QLabel* m_homeRow;
    QLineEdit* m_homeOne;
    QLineEdit* m_foreignPerHome;
    QLabel* m_foreignRow;
    QLineEdit* m_homePerForeign;
    QLineEdit* m_foreignOne;
    QLabel* m_homeSentence;
    QLabel* m_foreignSentence;
    // The rate edit the user last typed into on the pair shown, null while none.
    QLineEdit* m_typed = nullptr;
    // Writing the reciprocal into the other edit raises that edit's change in turn; the
    // guard keeps the page from answering its own write.
    std::atomic<bool> m_updating { false };
};

} // namespace fdx
