#pragma once

#include <QDialog>

class QLabel;

namespace fdx {

class SoftKeyBar;

inline constexpr char16_t kAboutTitle[] = u"About Fendrix";

// "About Fendrix": the splash picture in the middle of the window and the program's version
// at the bottom, closed with "Done".
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // "Version: major.minor.build.revision" of this build.
    static QString VersionText();
    // Where the picture goes in a dialog of this size: full size when it fits, half otherwise.
    static QRect PictureRect(QSize dialogSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeVersionText();

    QLabel* m_version;
    SoftKeyBar* m_keys;
};

// Shows the dialog modally until "Done".
void ShowAboutDialog(QWidget* parent);

} // namespace fdx
