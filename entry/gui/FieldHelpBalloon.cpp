/*
 * Keeps one framed panel inside its parent and reuses it for each help text. The constructor
 * builds the labels, the key and a single-shot timer and leaves the panel hidden. showText then
 * swaps the text, sizes and places the panel, brings it above its siblings and restarts the timer.
 * The key and the timer both end in hide, so nothing is destroyed between two texts.
 */
#include "entry/gui/FieldHelpBalloon.h"

#include "entry/gui/EditorCommands.h"
#include "entry/gui/FieldHelpTexts.h"
#include "widgets/CommandProperty.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {
namespace {

constexpr int kMargin = 6;

} // namespace

FieldHelpBalloon::FieldHelpBalloon(QWidget* parent)
    : QFrame(parent)
    , m_body(new QLabel(this))
{
    setObjectName(QStringLiteral("fieldHelp"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    auto* title = new QLabel(QString::fromUtf16(kFieldHelpTitle), this);
    title->setObjectName(QStringLiteral("fieldHelpTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    m_body->setObjectName(QStringLiteral("fieldHelpText"));
    m_body->setTextFormat(Qt::RichText);
    m_body->setWordWrap(true);
    auto* dismiss = new QPushButton(QString::fromUtf16(kDismissKeyText), this);
    dismiss->setObjectName(QStringLiteral("dismissKey"));
    SetCommand(dismiss, kDismissHelpCommand);
    dismiss->setAutoDefault(false);
    // The timer runs on after a dismissal; its timeout then hides a widget already hidden, which
    // changes nothing, and the next showText starts the full interval again.
    connect(dismiss, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(title);
    layout->addWidget(m_body);
    layout->addWidget(dismiss, 0, Qt::AlignRight);

    // Precise, so the balloon never outstays its 15 seconds by the slack a coarse timer may take.
    m_lifetime.setTimerType(Qt::PreciseTimer);
    m_lifetime.setSingleShot(true);
    m_lifetime.setInterval(kLifetimeMilliseconds);
    connect(&m_lifetime, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void FieldHelpBalloon::showText(const QString& html)
{
    m_html = html;
    m_body->setText(html);
    place();
    show();
    raise();
    m_lifetime.start();
}

void FieldHelpBalloon::place()
{
    // Across the top of the window, where the notification area of a handset sits.
    const int width = parentWidget()->width() - 2 * kMargin;
    // The width comes first because the height of the wrapped text depends on it; adjustSize then
    // finds that height. A parent 240 wide gives 240 - 2 * 6 = 228.
    setFixedWidth(width);
    adjustSize();
    move(kMargin, kMargin);
}

} // namespace fdx
