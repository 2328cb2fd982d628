#include "entry/gui/DescriptionLimit.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace fdx {

void LimitDescriptionLength(QPlainTextEdit* edit, int maxChars)
{
    QTextDocument* document = edit->document();
    QObject::connect(document, &QTextDocument::contentsChange, edit, [edit, document, maxChars](int position, int, int added) {
        // The document counts one paragraph separator more than the text has characters.
        const int excess = document->characterCount() - 1 - maxChars;
        if (excess <= 0 || added <= 0)
            return;
        const int end = std::min(position + added, document->characterCount() - 1);
        QTextCursor cursor(document);
        cursor.setPosition(std::max(end - excess, 0));
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // Typing goes on where the kept part of the insertion ends.
        QTextCursor caret = edit->textCursor();
        caret.setPosition(cursor.position());
        edit->setTextCursor(caret);
    });
}

} // namespace fdx
