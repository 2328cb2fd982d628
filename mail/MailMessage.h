#pragma once

#include "platform/HResult.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fdx {

// What a report mail says and carries.
struct MailContent {
    QString from; // may be empty: the submission program then names the sender
    QStringList to;
    QString subject;
    QString body;
    QString attachmentPath;
};

// The MIME type a report is attached as, by its file name's ending.
QString ReportMimeType(const QString& path);

// The whole message as it goes to the submission program: From, To, Subject (encoded words
// when not ASCII), Date, Message-ID, a UTF-8 text body and the report in base64 under its
// own file name. Fails with the system error when the report cannot be read. Safe to call
// on any thread.
[[nodiscard]] HRESULT BuildMailMessage(const MailContent& content, QByteArray& message);

} // namespace fdx
