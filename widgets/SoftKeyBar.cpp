#include "widgets/SoftKeyBar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace fdx {

SoftKeyBar::SoftKeyBar(QWidget* parent)
    : QWidget(parent)
    , m_left(new QPushButton(this))
    , m_right(new QPushButton(this))
{
    setObjectName(QStringLiteral("softKeyBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_left);
    layout->addStretch(1);
    layout->addWidget(m_right);
    for (QPushButton* key : {m_left, m_right}) {
        key->setMinimumSize(96, 36);
        key->setAutoDefault(false);
        key->hide();
    }
    connect(m_left, &QPushButton::clicked, this, &SoftKeyBar::leftPressed);
    connect(m_right, &QPushButton::clicked, this, &SoftKeyBar::rightPressed);
}

void SoftKeyBar::setLeftKey(const QString& text, const QString& objectName)
{
    m_left->setText(text);
    m_left->setObjectName(objectName);
    m_left->show();
}

void SoftKeyBar::setRightKey(const QString& text, const QString& objectName)
{
    m_right->setText(text);
    m_right->setObjectName(objectName);
    m_right->show();
}

} // namespace fdx
