#pragma once
// "Enviar e-mail para Clientes (Selecionados)": one message with one attached file to every
// client listed by the refined client search, each client a message of its own (the whole
// e-mail field of the client as its recipients; no copies). The window gets the list's
// client codes; the addresses are read from the register when "Enviar" is pressed.
//
// Every listed client is sent, first to last. One connection serves the run; a progress
// bar and "Cancelar" follow it (messages already sent stay sent). The end says "Email
// enviado com sucesso!" only when every message went; otherwise one warning lists each
// failure with the counts. A finished run leaves "Enviar" disabled, so a second press cannot
// send the list again.

#include "framework/MailSender.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace quintor {

class TFormDlgEnviarEmailClientes : public QDialog {
    Q_OBJECT
public:
    // The largest file sent (servers refuse bigger messages; base64 adds a third).
    static constexpr qint64 kMaxAttachmentBytes = 20 * 1024 * 1024;

    explicit TFormDlgEnviarEmailClientes(const QVariantList &codigosClientes, QWidget *parent = nullptr,
                                         QSqlDatabase db = QSqlDatabase::database());

    // The server and the mailbox (the INI keys); the user is the sender's address.
    void setServidor(const SmtpSettings &settings);
    // The sender's display name, also the organization (the office's name in upper case).
    void setRemetente(const QString &nome);

    // "...": chooses the file; a cancelled dialog keeps the file chosen before.
    void EscolheAnexo();
    // "Enviar".
    void Enviar();

    QLineEdit *EditDe = nullptr, *EditAssunto = nullptr, *EditAnexo = nullptr;
    QPlainTextEdit *MemoTexto = nullptr;
    QPushButton *BtnAnexo = nullptr, *BtnEnviar = nullptr, *BtnCancelar = nullptr;
    QProgressBar *Progresso = nullptr;

    // The file filter of "...".
    static QString filtroAnexo();

public Q_SLOTS:
    void reject() override;

private:
    struct Destinatario {
        QString email;  // the client's whole e-mail field
    };
    QList<Destinatario> leDestinatarios() const;
    bool leAnexo(QByteArray *conteudo);
    void mostraResumo(int enviadas, const QStringList &falhas, int naoProcessados);
    void atualizaDe();

    QVariantList m_codigos;
    QSqlDatabase m_db;
    SmtpSettings m_servidor;
    QString m_nomeRemetente;
    bool m_enviando = false;
    bool m_cancelar = false;
};

} // namespace quintor
