/*
 * Wraps the UI seam's message call in the program's four fixed boxes, each with its own caption,
 * icon kind, buttons and default button; the two questions turn the caller's flags into the
 * default button.
 */
#include "framework/Mensagens.h"

#include "framework/Ui.h"

namespace quintor {

void MsgAtencao(const QString &text)
{
    ui().message(MessageKind::Warning, QStringLiteral("Atenção"), text, QMessageBox::Ok,
                 QMessageBox::Ok);
}

void MsgInformacao(const QString &text)
{
    ui().message(MessageKind::Information, QStringLiteral("Informação"), text, QMessageBox::Ok,
                 QMessageBox::Ok);
}

bool MsgConfirma(const QString &text, int flags)
{
    // Only MsgDefButton2 makes No the default; any other flags leave Yes, so MsgConfirma(text, 0)
    // lets Enter confirm.
    const QMessageBox::StandardButton def =
        (flags & MsgDefButton2) ? QMessageBox::No : QMessageBox::Yes;
    return ui().message(MessageKind::Question, QStringLiteral("Confirmação"), text,
                        QMessageBox::Yes | QMessageBox::No, def)
           == QMessageBox::Yes;
}

QMessageBox::StandardButton MsgConfirmaCancela(const QString &text, int flags)
{
    QMessageBox::StandardButton def = QMessageBox::Yes;
    // MsgDefButton3 is tested first, so flags 0x300 (both set) give Cancel as the default.
    if (flags & MsgDefButton3)
        def = QMessageBox::Cancel;
    else if (flags & MsgDefButton2)
        def = QMessageBox::No;
    return ui().message(MessageKind::Question, QStringLiteral("Confirmação"), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, def);
}

} // namespace quintor
