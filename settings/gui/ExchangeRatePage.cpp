#include "settings/gui/ExchangeRatePage.h"

#include "settings/CurrencyCodes.h"
#include "settings/ExchangeRates.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"
#include "settings/gui/ScrollablePage.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>

namespace fdx {
namespace {

// A currency is named by its three-letter code; anything after it is ignored.
constexpr int kCodeLength = 3;
// Only this much of a rate edit counts, when it is read and when the reciprocal is written.
constexpr int kRateChars = 9;
// The most of a rate edit that is stored.
constexpr int kStoredRateChars = 19;

// Rates always print with a point, whatever the user's locale.
QString RateText(double rate)
{
    return QString::number(rate, 'f', 3);
}

QString Sentence(const QString& from, const QString& rate, const QString& to)
{
    return QObject::tr("Each %1 is worth %2 %3.").arg(from, rate.left(kRateChars), to);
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
    for (QLabel* sentence : {m_homeSentence, m_foreignSentence}) {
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
    loadRates();
}

void ExchangeRatePage::save()
{
    if (m_foreign.isEmpty())
        return;
    if (FAILED(WriteText(SettingId::RecentForeignCurrency, m_foreign)))
        return;
    const QString foreignPerHome = m_foreignPerHome->text().left(kStoredRateChars);
    const QString homePerForeign = m_homePerForeign->text().left(kStoredRateChars);
    if (foreignPerHome.isEmpty() || homePerForeign.isEmpty())
        return;
    if (FAILED(SetExchangeRate(m_home, m_foreign, foreignPerHome)))
        return;
    SetExchangeRate(m_foreign, m_home, homePerForeign);
}

void ExchangeRatePage::loadRates()
{
    double foreignPerHome = 0.0;
    double homePerForeign = 0.0;
    const bool found = SUCCEEDED(GetExchangeRate(m_home, m_foreign, foreignPerHome)) &&
                       SUCCEEDED(GetExchangeRate(m_foreign, m_home, homePerForeign));
    // Each text raises its reciprocal in the other edit, so the second one shown wins
    // where the two stored rates are not each other's reciprocal.
    m_foreignPerHome->setText(found ? RateText(foreignPerHome) : RateText(1.0));
    m_homePerForeign->setText(found ? RateText(homePerForeign) : RateText(1.0));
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
        const double reciprocal = value == 0.0 || std::isnan(value) ? 0.0 : 1.0 / value;
        other->setText(RateText(reciprocal).left(kRateChars));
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
    loadRates();
}

} // namespace fdx
