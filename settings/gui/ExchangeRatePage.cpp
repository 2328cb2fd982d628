#include "settings/gui/ExchangeRatePage.h"

#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "settings/CurrencyCodes.h"
#include "settings/ExchangeRates.h"
#include "settings/SettingsStore.h"
#include "settings/gui/ScrollablePage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fdx {
namespace {

// A currency is named by its three-letter code; anything after it is ignored.
constexpr int kCodeLength = 3;
// Only this much of a rate edit counts while it is typed into.
constexpr int kRateChars = 9;
// The most of a typed rate that is stored.
constexpr int kStoredRateChars = 19;
// A rate is shown with three decimals, and with more where it is below 1, so that it keeps
// this many significant digits: 1/149.25 is 0.006700, not 0.007.
constexpr int kSignificantDigits = 4;
constexpr int kLeastDecimals = 3;

// Rates always print with a point, whatever the user's locale.
QString RateText(double rate)
{
    int decimals = kLeastDecimals;
    if (rate != 0.0 && std::isfinite(rate)) {
        const int leadingDigit = static_cast<int>(std::floor(std::log10(std::fabs(rate))));
        decimals = std::max(kLeastDecimals, kSignificantDigits - 1 - leadingDigit);
    }
    return QString::number(rate, 'f', decimals);
}

// What one unit of the other currency is worth: 0 for a rate of 0 or no number.
double Reciprocal(double rate)
{
    return rate == 0.0 || std::isnan(rate) ? 0.0 : 1.0 / rate;
}

QString Sentence(const QString& from, const QString& rate, const QString& to)
{
    return QObject::tr("Each %1 is worth %2 %3.").arg(from, rate, to);
}

QLineEdit* MakeRateEdit(const char* objectName, QObject* parent)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(objectName));
    // Digits and the point only, as in the amount field; backspace works as ever.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), parent));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return edit;
}

QLineEdit* MakeFixedOne(const char* objectName)
{
    auto* edit = new QLineEdit(QStringLiteral("1.0"));
    edit->setObjectName(QLatin1String(objectName));
    edit->setEnabled(false);
    return edit;
}

QLabel* MakeLabel(const char* objectName, Qt::Alignment alignment)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(objectName));
    label->setAlignment(alignment);
    return label;
}

// The grid's edits read as their row and column do: "EUR for one USD".
void NameRateEdits(const QString& home, const QString& foreign, QLineEdit* homeOne, QLineEdit* foreignPerHome,
    QLineEdit* homePerForeign, QLineEdit* foreignOne)
{
    const QString one = QObject::tr("One %1");
    const QString per = QObject::tr("%1 for one %2");
    homeOne->setAccessibleName(one.arg(home));
    foreignPerHome->setAccessibleName(per.arg(foreign, home));
    homePerForeign->setAccessibleName(per.arg(home, foreign));
    foreignOne->setAccessibleName(one.arg(foreign));
}

} // namespace

ExchangeRatePage::ExchangeRatePage(QStringView currency, QWidget* parent)
    : SettingsPage(parent)
    , m_home(HomeCurrencyCode().left(kCodeLength))
    , m_foreign(currency.left(kCodeLength).toString())
    , m_homeHeading(MakeLabel("homeHeadingLabel", Qt::AlignCenter))
    , m_foreignChoice(new QComboBox)
    , m_homeRow(MakeLabel("homeRowLabel", Qt::AlignRight | Qt::AlignVCenter))
    , m_homeOne(MakeFixedOne("homeOneEdit"))
    , m_foreignPerHome(MakeRateEdit("foreignPerHomeEdit", this))
    , m_foreignRow(MakeLabel("foreignRowLabel", Qt::AlignRight | Qt::AlignVCenter))
    , m_homePerForeign(MakeRateEdit("homePerForeignEdit", this))
    , m_foreignOne(MakeFixedOne("foreignOneEdit"))
    , m_homeSentence(MakeLabel("homeSentenceLabel", Qt::AlignLeft | Qt::AlignVCenter))
    , m_foreignSentence(MakeLabel("foreignSentenceLabel", Qt::AlignLeft | Qt::AlignVCenter))
{
    m_foreignChoice->setObjectName(QStringLiteral("foreignCurrencyBox"));
    // Qt names a combo box on Linux by its text: the description says what it is.
    m_foreignChoice->setAccessibleName(tr("Foreign currency"));
    m_foreignChoice->setAccessibleDescription(tr("Foreign currency"));
    NameRateEdits(m_home, m_foreign, m_homeOne, m_foreignPerHome, m_homePerForeign, m_foreignOne);
    QStringList codes;
    for (std::size_t i = 0; i < kCurrencyCodeCount; ++i)
        codes.append(QString::fromUtf16(CurrencyCodes[i].code));
    codes.sort();
    m_foreignChoice->addItems(codes);
    m_foreignChoice->setCurrentIndex(-1);

    // Column 1 is the home currency, column 2 the foreign one; each row says what one unit
    // of its currency is worth in both.
    auto* contents = new QWidget;
    auto* grid = new QGridLayout;
    grid->addWidget(m_homeHeading, 0, 1);
    grid->addWidget(m_foreignChoice, 0, 2);
    grid->addWidget(m_homeRow, 1, 0);
    grid->addWidget(m_homeOne, 1, 1);
    grid->addWidget(m_foreignPerHome, 1, 2);
    grid->addWidget(m_foreignRow, 2, 0);
    grid->addWidget(m_homePerForeign, 2, 1);
    grid->addWidget(m_foreignOne, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    auto* sentences = new QGroupBox;
    auto* sentencesLayout = new QVBoxLayout(sentences);
    for (QLabel* sentence : { m_homeSentence, m_foreignSentence }) {
        sentence->setWordWrap(true);
        sentencesLayout->addWidget(sentence);
    }

    auto* column = new QVBoxLayout(contents);
    column->addLayout(grid);
    column->addSpacing(fontMetrics().height());
    column->addWidget(sentences);
    column->addStretch(1);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(new ScrollablePage(contents));

    connect(m_foreignPerHome, &QLineEdit::textChanged, this, [this] { rateEdited(m_foreignPerHome, m_homePerForeign); });
    connect(m_homePerForeign, &QLineEdit::textChanged, this, [this] { rateEdited(m_homePerForeign, m_foreignPerHome); });
    // Only what the user types is stored; the page's own texts are not.
    connect(m_foreignPerHome, &QLineEdit::textEdited, this, [this] { m_typed = m_foreignPerHome; });
    connect(m_homePerForeign, &QLineEdit::textEdited, this, [this] { m_typed = m_homePerForeign; });
    connect(m_foreignChoice, &QComboBox::activated, this, &ExchangeRatePage::foreignChosen);
}

void ExchangeRatePage::load()
{
    if (m_foreign.isEmpty()) {
        QString recent;
        // Without a currency to show the page stays empty.
        if (FAILED(ReadText(SettingId::RecentForeignCurrency, recent)))
            return;
        m_foreign = recent.left(kCodeLength);
    }
    m_homeHeading->setText(m_home);
    m_homeRow->setText(m_home);
    m_foreignRow->setText(m_foreign);
    m_foreignChoice->setCurrentIndex(m_foreignChoice->findText(m_foreign));
    NameRateEdits(m_home, m_foreign, m_homeOne, m_foreignPerHome, m_homePerForeign, m_foreignOne);
    loadRates();
}

void ExchangeRatePage::save()
{
    if (m_foreign.isEmpty())
        return;
    if (FAILED(WriteText(SettingId::RecentForeignCurrency, m_foreign)))
        return;
    // A pair the user did not type a rate for keeps what it had, stored or not.
    if (!m_typed || m_foreignPerHome->text().isEmpty() || m_homePerForeign->text().isEmpty())
        return;
    double typed = 0.0;
    if (!ScanNumber(QStringView(m_typed->text()).left(kStoredRateChars), typed))
        return;
    // The other direction is the reciprocal of the rate as typed, not of the rounded text
    // the page shows for it.
    const bool typedPerHome = m_typed == m_foreignPerHome;
    const double foreignPerHome = typedPerHome ? typed : Reciprocal(typed);
    const double homePerForeign = typedPerHome ? Reciprocal(typed) : typed;
    if (FAILED(StoreExchangeRate(m_home, m_foreign, foreignPerHome)))
        return;
    // The page's last setting: as with those before it, one that cannot be stored keeps its
    // old value, which the page shows when it opens next.
    (void)StoreExchangeRate(m_foreign, m_home, homePerForeign);
}

void ExchangeRatePage::loadRates()
{
    m_typed = nullptr;
    double foreignPerHome = 0.0;
    double homePerForeign = 0.0;
    if (FAILED(GetExchangeRate(m_home, m_foreign, foreignPerHome))
        || FAILED(GetExchangeRate(m_foreign, m_home, homePerForeign))) {
        // No rate is made up for a pair that has none: the user types one or leaves it.
        showRates(nullptr, 0.0);
        return;
    }
    // Each rate shows its reciprocal in the other edit, so the second one wins where the
    // two stored rates are not each other's reciprocal.
    showRates(m_foreignPerHome, foreignPerHome);
    showRates(m_homePerForeign, homePerForeign);
}

void ExchangeRatePage::showRates(QLineEdit* edit, double rate)
{
    m_updating.exchange(true);
    if (edit) {
        edit->setText(RateText(rate));
        (edit == m_foreignPerHome ? m_homePerForeign : m_foreignPerHome)->setText(RateText(Reciprocal(rate)));
        showSentences();
    } else {
        m_foreignPerHome->clear();
        m_homePerForeign->clear();
        m_homeSentence->clear();
        m_foreignSentence->clear();
    }
    m_updating.exchange(false);
}

void ExchangeRatePage::rateEdited(QLineEdit* changed, QLineEdit* other)
{
    bool idle = false;
    if (!m_updating.compare_exchange_strong(idle, true))
        return;
    const QString text = changed->text();
    double value = 0.0;
    // An empty edit, or one that does not start with a number, leaves the rest as it is.
    if (ScanNumber(QStringView(text).left(kRateChars), value)) {
        other->setText(RateText(Reciprocal(value)));
        showSentences();
    }
    m_updating.exchange(false);
}

void ExchangeRatePage::showSentences()
{
    m_homeSentence->setText(Sentence(m_home, m_foreignPerHome->text(), m_foreign));
    m_foreignSentence->setText(Sentence(m_foreign, m_homePerForeign->text(), m_home));
}

void ExchangeRatePage::foreignChosen(int index)
{
    if (index < 0)
        return;
    save();
    m_foreign = m_foreignChoice->itemText(index);
    m_foreignRow->setText(m_foreign);
    NameRateEdits(m_home, m_foreign, m_homeOne, m_foreignPerHome, m_homePerForeign, m_foreignOne);
    loadRates();
}

} // namespace fdx
