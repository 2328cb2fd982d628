/*
 * Checks that a screen reader can name the controls of the settings sheets and the colour picker.
 * The queries go through Qt's accessibility interfaces, so they see what assistive tools are given
 * and not just the widgets' properties. A page is made when its tab is first shown, so the sheets
 * are walked tab by tab and the visible controls of each page are collected if they have no spoken
 * name.
 */
#include "settings/gui/ColorPicker.h"
#include "settings/gui/MainSettingsSheet.h"
#include "settings/gui/PdfReportSheet.h"
#include "settings/gui/ScrollablePage.h"
#include "settings/gui/SpreadsheetSheet.h"
#include "settings/gui/tests/SheetTest.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QSlider>
#include <QTabBar>

#include <functional>

namespace fdx {
namespace {

// What a screen reader says a control is: its name, or for a combo box (which Qt names by its
// text on Linux) the label it is tied to or its description.
QString SpokenLabel(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // A widget without an interface yields an empty label and so is reported as unnamed.
    if (iface == nullptr)
        return {};
    if (qobject_cast<QComboBox*>(widget) == nullptr)
        return iface->text(QAccessible::Name);
    // The tied label is preferred, and the description is used when there is none. The name of a
    // combo box is not consulted, since it would be the chosen text and hide a missing label.
    const auto labels = iface->relations(QAccessible::Label);
    if (!labels.isEmpty())
        return labels.first().first->text(QAccessible::Name);
    return iface->text(QAccessible::Description);
}

// The controls under root a keyboard or a tap reaches that a screen reader could not name.
QStringList UnnamedControls(QWidget* root, const QString& where)
{
    QStringList unnamed;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Buttons count whatever their focus policy, because a tap reaches them even when the Tab
        // key does not.
        const bool reachable = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(widget);
        // A line inside a box or a spin box is reached, and announced, through it; the
        // scrolled frame of a page is announced by its tab.
        if (!widget->isVisible() || !reachable || widget->focusProxy() || qobject_cast<ScrollablePage*>(widget))
            continue;
        // A label of nothing but spaces is as good as none, hence the trimming.
        if (SpokenLabel(widget).trimmed().isEmpty())
            unnamed.append(
                where + QStringLiteral(": %1 %2").arg(QLatin1String(widget->metaObject()->className()), widget->objectName()));
    }
    return unnamed;
}

class SheetAccessibilityTest : public test::SheetTest {
protected:
    // Walks every page by tapping its tab.
    QStringList unnamedControls(std::unique_ptr<SettingsSheet> made)
    {
        made->resize(480, 800);
        SettingsSheet& sheet = show(std::move(made));
        QTabBar* bar = sheet.tabs()->tabBar();
        QStringList unnamed;
        for (int tab = 0; tab < bar->count(); ++tab) {
            // Tapping the tab makes its page and hides the others, so the visibility test limits
            // each round to the page in front.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            QCoreApplication::processEvents();
            unnamed += UnnamedControls(sheet.tabs()->currentWidget(), QStringLiteral("tab %1").arg(tab));
        }
        return unnamed;
    }

    static QStringList tabNames(SettingsSheet& sheet)
    {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(sheet.tabs()->tabBar());
        QStringList names;
        for (int i = 0; bar && i < bar->childCount(); ++i) {
            // A tab bar can have children other than tabs, such as its scroll buttons, so they are
            // picked by role.
            if (bar->child(i)->role() == QAccessible::PageTab)
                names.append(bar->child(i)->text(QAccessible::Name));
        }
        return names;
    }

    static QStringList toolTips(SettingsSheet& sheet)
    {
        QStringList tips;
        for (int i = 0; i < sheet.tabs()->count(); ++i)
            tips.append(sheet.tabs()->tabToolTip(i));
        return tips;
    }
};

TEST_F(SheetAccessibilityTest, EveryControlOnEveryPageHasAName)
{
    const struct {
        const char* sheet;
        std::function<std::unique_ptr<SettingsSheet>()> make;
    } sheets[] = {
        { "main", [] { return MakeMainSettingsSheet(nullptr, 0); } },
        { "PDF report", [] { return MakePdfReportSheet(nullptr); } },
        { "spreadsheet", [] { return MakeSpreadsheetSheet(nullptr); } },
    };
    // Comparing with an empty list instead of a count makes a failure print the tab, class and
    // object name of each control at fault.
    for (const auto& s : sheets)
        EXPECT_EQ(unnamedControls(s.make()), QStringList()) << s.sheet;

    ColorPicker picker(nullptr, 0x007A3609);
    // Shown without its own event loop, so the test goes on while the picker is up. The controls
    // must be visible, or the check would skip them all.
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(UnnamedControls(&picker, QStringLiteral("colour picker")), QStringList());
    EXPECT_EQ(SpokenLabel(picker.findChild<QSlider*>(u"SliderGreen"_qs)), u"Green"_qs);
}

TEST_F(SheetAccessibilityTest, TabsThatShowOnlyAnIconAreNamedAfterTheirPage)
{
    SettingsSheet& sheet = show(MakeMainSettingsSheet(nullptr, 0));
    const QStringList names = tabNames(sheet);
    // Comparing with the tool tips covers the whole bar, and the first four names are then spelled
    // out so that two equally wrong lists cannot pass.
    EXPECT_EQ(names, toolTips(sheet)) << "each tab is read as the tip a pointer shows";
    EXPECT_EQ(names.mid(0, 4), (QStringList { u"Company"_qs, u"Personal"_qs, u"Home Currency"_qs, u"Exchange Rates"_qs }));
    EXPECT_FALSE(names.contains(QString()));
}

TEST_F(SheetAccessibilityTest, TheRateEditsReadAsTheirRowAndColumn)
{
    // Position 3 is the Exchange Rates page, opened with EUR as the foreign currency against the
    // USD of the fresh settings. Each edit's name has to tell which way its rate runs, as in EUR
    // for one USD.
    SettingsSheet& sheet = show(MakeMainSettingsSheet(nullptr, 3, u"EUR"));
    const struct {
        const char* objectName;
        const char* name;
    } edits[] = {
        { "homeOneEdit", "One USD" },
        { "foreignPerHomeEdit", "EUR for one USD" },
        { "homePerForeignEdit", "USD for one EUR" },
        { "foreignOneEdit", "One EUR" },
    };
    for (const auto& e : edits) {
        auto* edit = sheet.findChild<QLineEdit*>(QLatin1String(e.objectName));
        ASSERT_NE(edit, nullptr) << e.objectName;
        EXPECT_EQ(SpokenLabel(edit), QString::fromLatin1(e.name));
    }
}

} // namespace
} // namespace fdx
