/*
 * Keeps one colour in step between three sliders, three edits and a preview. A slider change
 * rebuilds m_color from the sliders and rewrites the edits; an edit change rebuilds it from the
 * edits, once all three parse, and moves the sliders. Either way the widgets being written have
 * their signals blocked, so one change does not come back as another. Submitting parses the edits
 * again, and ShowColorPicker() hands the colour on only when the dialog was accepted.
 */
#include "settings/gui/ColorPicker.h"

#include "settings/gui/ColorSwatch.h"
#include "widgets/SoftKeyBar.h"
#include "widgets/SoftKeyCommands.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include <optional>

namespace fdx {
namespace {

struct Component {
    const char* label;
    // What the slider is read as: its edit's "R:" would be spelled out.
    const char* spoken;
    const char* slider;
    const char* edit;
    // The lowest bit of this component's byte in 0x00BBGGRR, used both to take a colour apart and
    // to put it together.
    int shift;
};

// A row's index here is also its index in m_sliders and m_edits and its row in the grid.
constexpr Component kComponents[3] = {
    { "R:", "Red", "SliderRed", "redEdit", 0 },
    { "G:", "Green", "SliderGreen", "greenEdit", 8 },
    { "B:", "Blue", "SliderBlue", "blueEdit", 16 },
};

constexpr int kPageStep = 16;
constexpr int kSingleStep = 4;
// The controls and the preview keep this far from the window's edges, the preview this
// far from the keys.
constexpr int kEdgeMargin = 20;
constexpr int kPreviewBottomMargin = 30;

// A component typed into an edit: one to three digits, at most 255.
std::optional<int> ParseComponent(const QString& text)
{
    // The length limit also keeps the sum below from overflowing. Leading zeros count towards it:
    // "007" is 7, but "0007" is refused.
    if (text.isEmpty() || text.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // "255" builds up as 2, 25, 255 and passes; "256" is refused only by the last check.
        value = value * 10 + (c.unicode() - u'0');
    }
    return value <= 255 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

ColorPicker::ColorPicker(QWidget* parent, std::uint32_t color)
    : QDialog(parent)
    , m_color(color)
    , m_preview(new QWidget)
{
    setWindowTitle(tr("Color Picker"));
    setObjectName(QStringLiteral("colorPicker"));
    setModal(true);

    auto* controls = new QGridLayout;
    controls->setColumnStretch(0, 1);
    for (int i = 0; i < 3; ++i) {
        const Component& component = kComponents[i];
        auto* slider = new QSlider(Qt::Horizontal);
        slider->setObjectName(QLatin1String(component.slider));
        slider->setAccessibleName(tr(component.spoken));
        slider->setRange(0, 255);
        slider->setPageStep(kPageStep);
        slider->setSingleStep(kSingleStep);
        // The colour follows where the thumb is let go, not every step of a drag.
        slider->setTracking(false);
        // For 0x00204080 the sliders start at 128 for red, 64 for green and 32 for blue.
        slider->setValue(int(color >> component.shift) & 0xFF);
        auto* edit = new QLineEdit(QString::number(slider->value()));
        edit->setObjectName(QLatin1String(component.edit));
        // The empty text has to be allowed so that an edit can be cleared while typing. 256 to 999
        // get through as well, so ParseComponent() still has to check the range.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
        edit->setMaxLength(3);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        auto* label = new QLabel(QLatin1String(component.label));
        label->setBuddy(edit);
        controls->addWidget(slider, i, 0);
        controls->addWidget(label, i, 1);
        controls->addWidget(edit, i, 2);
        m_sliders[i] = slider;
        m_edits[i] = edit;
        // Connected only after this row's values are set: either slot walks all three rows, and
        // the later pointers are not filled in yet during this loop.
        connect(slider, &QSlider::valueChanged, this, &ColorPicker::slidersMoved);
        connect(edit, &QLineEdit::textChanged, this, &ColorPicker::editsChanged);
    }

    m_preview->setObjectName(QStringLiteral("colorPreview"));
    m_preview->setAutoFillBackground(true);
    showColor();

    auto* keys = new SoftKeyBar(this);
    keys->setLeftKey(tr("Cancel"), QStringLiteral("cancelKey"), kCancelCommand);
    keys->setRightKey(tr("Submit"), QStringLiteral("submitKey"), kSubmitCommand);
    connect(keys, &SoftKeyBar::leftPressed, this, &QDialog::reject);
    connect(keys, &SoftKeyBar::rightPressed, this, &ColorPicker::submit);

    auto* previewArea = new QVBoxLayout;
    previewArea->setContentsMargins(kEdgeMargin, 0, kEdgeMargin, kPreviewBottomMargin);
    previewArea->addWidget(m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* controlArea = new QVBoxLayout;
    controlArea->setContentsMargins(kEdgeMargin, kEdgeMargin, kEdgeMargin, 0);
    controlArea->addLayout(controls);
    layout->addLayout(controlArea);
    layout->addLayout(previewArea, 1);
    layout->addWidget(keys);

    m_sliders[0]->setFocus();
    // Covers the parent's whole window; without a parent the layout decides the size.
    if (parent)
        resize(parent->window()->size());
}

void ColorPicker::slidersMoved()
{
    m_color = 0;
    for (int i = 0; i < 3; ++i) {
        // All three edits are rewritten, not just the moved slider's, so an edit left empty or out
        // of range gets its slider's value back.
        m_color |= std::uint32_t(m_sliders[i]->value()) << kComponents[i].shift;
        const QSignalBlocker blocker(m_edits[i]);
        m_edits[i]->setText(QString::number(m_sliders[i]->value()));
    }
    showColor();
}

void ColorPicker::editsChanged()
{
    std::uint32_t color = 0;
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = ParseComponent(m_edits[i]->text());
        // One edit without a valid number leaves the colour, sliders and preview at the last valid
        // state. Typing 300 moves the slider to 3 and then 30, where it stays.
        if (!value)
            return;
        color |= std::uint32_t(*value) << kComponents[i].shift;
    }
    m_color = color;
    for (int i = 0; i < 3; ++i) {
        const QSignalBlocker blocker(m_sliders[i]);
        m_sliders[i]->setValue(int(color >> kComponents[i].shift) & 0xFF);
    }
    showColor();
}

void ColorPicker::submit()
{
    // What the edits hold when the picker closes is the answer, whatever came before.
    std::uint32_t color = 0;
    // m_color may lag behind the edits, since editsChanged() keeps the last valid colour while an
    // edit is empty or above 255. Parsing here makes such an edit cancel the dialog instead of
    // returning that older colour.
    for (int i = 0; i < 3; ++i) {
        const std::optional<int> value = ParseComponent(m_edits[i]->text());
        if (!value) {
            reject();
            return;
        }
        color |= std::uint32_t(*value) << kComponents[i].shift;
    }
    m_color = color;
    accept();
}

void ColorPicker::showColor()
{
    QPalette palette = m_preview->palette();
    // The preview fills its background from the Window role, so changing that role is enough to
    // repaint it in the new colour.
    palette.setColor(QPalette::Window, ReportColorToQColor(m_color));
    m_preview->setPalette(palette);
}

bool ShowColorPicker(QWidget* parent, std::uint32_t& color)
{
    ColorPicker picker(parent, color);
    if (picker.exec() != QDialog::Accepted)
        return false;
    color = picker.color();
    return true;
}

} // namespace fdx
