/*
 * Builds a settings page as one vertical column. Controls are added top to bottom to a contents
 * widget that stands apart from the page until finish wraps it in a ScrollablePage and installs
 * that as the page's only content. A page's constructor makes the column as a local, adds its
 * controls and calls finish once, last.
 */
#include "settings/gui/PageColumn.h"

#include "settings/gui/ScrollablePage.h"
#include "settings/gui/SettingsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace fdx {

namespace {
constexpr int kIndent = 16;
}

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

void PageColumn::addHeading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    // The gap separates a heading from what stands above it, so a heading that opens the column
    // gets none.
    if (m_layout->count() > 0)
        m_layout->addSpacing(label->fontMetrics().height() / 2);
    m_layout->addWidget(label);
}

void PageColumn::addIndented(QWidget* control)
{
    // Check boxes and radio buttons answer taps on their indicator and text only, so they
    // keep their own width rather than reach across the row.
    auto* row = new QHBoxLayout;
    row->addSpacing(kIndent);
    row->addWidget(control);
    row->addStretch(1);
    // The row has no widget of its own; joining m_layout is what makes the control a child of
    // m_contents.
    m_layout->addLayout(row);
}

void PageColumn::addIndented(QLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(kIndent);
    // The stretch factor gives the nested layout all the width right of the indent, unlike a
    // single control.
    row->addLayout(layout, 1);
    m_layout->addLayout(row);
}

QCheckBox* PageColumn::addCheckBox(const QString& text, const QString& objectName)
{
    auto* box = new QCheckBox(text);
    box->setObjectName(objectName);
    addIndented(box);
    return box;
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
    // This stretch takes up the spare height, so anything added after it would sit at the bottom.
    m_layout->addStretch(1);
    auto* pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(new ScrollablePage(m_contents));
}

} // namespace fdx
