/*
 * Paints a centred splash picture straight onto a modal dialog, with a version label below it and
 * a key bar along the bottom edge. The layout holds only the key bar, pushed down by a stretch.
 * The label stays outside the layout and is placed by hand on each resize, while the picture's
 * place is worked out again at each paint.
 */
#include "app/AboutDialog.h"

#include "app/MenuCommands.h"
#include "widgets/ProgramPictures.h"
#include "widgets/SoftKeyBar.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {

namespace {

const QSize kFullPicture(446, 176);
const QSize kHalfPicture(223, 88);
// The version text keeps this far above the bottom of the dialog's free area.
constexpr int kVersionMargin = 10;

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_version(new QLabel(VersionText(), this))
    , m_keys(new SoftKeyBar(this))
{
    setWindowTitle(QString::fromUtf16(kAboutTitle));
    setObjectName(QStringLiteral("aboutDialog"));
    setModal(true);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    m_version->setAlignment(Qt::AlignCenter);
    m_keys->setRightKey(tr("Done"), QStringLiteral("doneKey"));
    m_keys->rightKey()->setProperty(kCommandProperty, kCmdDone);
    connect(m_keys, &SoftKeyBar::rightPressed, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(m_keys);
    // Takes the size of the parent's whole window, not of the parent widget alone.
    if (parent)
        resize(parent->window()->size());
}

QString AboutDialog::VersionText()
{
    return QString::asprintf("Version: %d.%d.%d.%d", FDX_VERSION_MAJOR, FDX_VERSION_MINOR, FDX_VERSION_PATCH, FDX_VERSION_TWEAK);
}

QRect AboutDialog::PictureRect(QSize dialogSize)
{
    // The full picture needs a pixel to spare each way: a dialog 446 wide gets the half picture,
    // one of 447 by 177 the full one at (0, 0).
    const bool small = dialogSize.width() < kFullPicture.width() + 1 || dialogSize.height() < kFullPicture.height() + 1;
    const QSize drawn = small ? kHalfPicture : kFullPicture;
    return QRect(QPoint((dialogSize.width() - drawn.width()) / 2, (dialogSize.height() - drawn.height()) / 2), drawn);
}

void AboutDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect target = PictureRect(size());
    painter.drawPixmap(target, DrawProgramPicture(ProgramPicture::Splash153, target.size(), devicePixelRatioF()));
}

void AboutDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeVersionText();
}

void AboutDialog::placeVersionText()
{
    const int textHeight = m_version->sizeHint().height();
    // In a dialog 300 high with a bar of 40 and text of 20, the label starts at 300 - 40 - 20 - 10
    // = 230.
    const int bottom = height() - m_keys->sizeHint().height();
    m_version->setGeometry(0, bottom - textHeight - kVersionMargin, width(), textHeight);
}

void ShowAboutDialog(QWidget* parent)
{
    AboutDialog dialog(parent);
    dialog.exec();
}

} // namespace fdx
