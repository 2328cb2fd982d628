#pragma once

#include "settings/gui/SettingsPage.h"

class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace fdx {

// The columns of the PDF report: which are shown and what share of the width each takes.
// A row is checked while its width is a nonzero number; the line at the top adds the widths
// of the checked rows up.
class PdfFieldsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PdfFieldsPage(QWidget* parent = nullptr);

    void load() override;
    void save() override;

private:
    void itemChanged(QTableWidgetItem* item);
    void showTotal();

    QLabel* m_total;
    QTableWidget* m_list;
    // Nothing is saved unless both layout blocks were read.
    bool m_loaded = false;
};

} // namespace fdx
