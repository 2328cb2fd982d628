#include "images/gui/ImageEditor.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace fdx {

HRESULT RunImageEditor(QWidget* parent, ImageEditorMode, const ExpenseRecord&, bool& accepted)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Image Editor"));
    auto* layout = new QHBoxLayout(&dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* submit = new QPushButton(QStringLiteral("Submit"), &dialog);
    layout->addWidget(cancel);
    layout->addWidget(submit);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(submit, &QPushButton::clicked, &dialog, &QDialog::accept);
    accepted = dialog.exec() == QDialog::Accepted;
    return S_OK;
}

} // namespace fdx
