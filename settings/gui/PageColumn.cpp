#include "PageColumn.h"

#include "ScrollablePage.h"
#include "SettingsPage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fdx {

PageColumn::PageColumn(SettingsPage* page)
    : m_page(page)
    , m_contents(new QWidget)
    , m_layout(new QVBoxLayout(m_contents))
{
}

void PageColumn::addLabelled(const QString& label, QWidget* control)
{
    auto* text = new QLabel(label);
    text->setBuddy(control);
    text->setWordWrap(true);
    m_layout->addWidget(text);
    m_layout->addWidget(control);
    m_layout->addSpacing(text->fontMetrics().height() / 2);
}

void PageColumn::addWidget(QWidget* control)
{
    m_layout->addWidget(control);
}

void PageColumn::addLayout(QLayout* layout)
{
    m_layout->addLayout(layout);
}

void PageColumn::finish()
{
    m_layout->addStretch(1);
    auto* pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(new ScrollablePage(m_contents));
}

} // namespace fdx
