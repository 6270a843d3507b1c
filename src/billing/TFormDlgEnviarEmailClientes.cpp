/*
 * Mails one attached file to a list of clients given by their codes. The "De" line joins the
 * sender name, taken from ReportOffice unless setRemetente replaces it, with the SMTP user from
 * setServidor; both setters rebuild it. Enviar checks and reads the attachment, then looks up the
 * clients' addresses and encodes the message once. It opens the sender and sends per client,
 * processing events between messages so "Cancelar" can be read, then shows a summary. m_enviando
 * and m_cancelar are shared between that loop and reject.
 */
#include "billing/TFormDlgEnviarEmailClientes.h"

#include "db/Database.h"
#include "framework/MailMessage.h"
#include "framework/Mensagens.h"
#include "framework/Ui.h"
#include "report/ReportOffice.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace quintor {

// The codes are kept as given; the server settings are filled only through setServidor.
TFormDlgEnviarEmailClientes::TFormDlgEnviarEmailClientes(const QVariantList &codigosClientes, QWidget *parent,
                                                         QSqlDatabase db)
    : QDialog(parent), m_codigos(codigosClientes), m_db(std::move(db))
{
    setObjectName(QStringLiteral("TFormDlgEnviarEmailClientes"));
    setWindowTitle(QStringLiteral("Enviar e-mail para Clientes (Selecionados)"));
    resize(560, 420);

    EditDe = new QLineEdit(this);
    EditDe->setObjectName(QStringLiteral("EditDe"));
    EditDe->setReadOnly(true);  // the sender comes from the installation
    EditDe->setFocusPolicy(Qt::NoFocus);
    EditAssunto = new QLineEdit(QStringLiteral("Segue anexo comunicado"), this);
    EditAssunto->setObjectName(QStringLiteral("EditAssunto"));
    MemoTexto = new QPlainTextEdit(this);
    MemoTexto->setObjectName(QStringLiteral("MemoTexto"));
    EditAnexo = new QLineEdit(this);
    EditAnexo->setObjectName(QStringLiteral("EditAnexo"));
    BtnAnexo = new QPushButton(QStringLiteral("..."), this);
    BtnAnexo->setObjectName(QStringLiteral("BtnAnexo"));
    BtnAnexo->setFixedWidth(32);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setVisible(false);
    BtnEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    BtnEnviar->setObjectName(QStringLiteral("BtnEnviar"));
    // Neither default nor auto-default, so Enter in the subject line does not send.
    BtnEnviar->setDefault(false);
    BtnEnviar->setAutoDefault(false);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);

    auto *anexo = new QHBoxLayout;
    anexo->addWidget(EditAnexo);
    anexo->addWidget(BtnAnexo);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("De:"), EditDe);
    form->addRow(QStringLiteral("Assunto:"), EditAssunto);
    form->addRow(QStringLiteral("Texto:"), MemoTexto);
    form->addRow(QStringLiteral("Anexo"), anexo);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Progresso, 1);
    buttons->addStretch();
    buttons->addWidget(BtnEnviar);
    buttons->addWidget(BtnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    connect(BtnAnexo, &QPushButton::clicked, this, &TFormDlgEnviarEmailClientes::EscolheAnexo);
    connect(BtnEnviar, &QPushButton::clicked, this, &TFormDlgEnviarEmailClientes::Enviar);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFormDlgEnviarEmailClientes::reject);

    m_nomeRemetente = report::ReportOffice::current().mailDisplayName;
    atualizaDe();
}

void TFormDlgEnviarEmailClientes::setServidor(const SmtpSettings &settings)
{
    m_servidor = settings;
    atualizaDe();
}

void TFormDlgEnviarEmailClientes::setRemetente(const QString &nome)
{
    m_nomeRemetente = nome;
    atualizaDe();
}

void TFormDlgEnviarEmailClientes::atualizaDe()
{
    const QString endereco = m_servidor.user.trimmed();
    // With a name the line reads "name <address>"; with no name it shows the address alone.
    EditDe->setText(m_nomeRemetente.isEmpty() ? endereco : m_nomeRemetente + QStringLiteral(" <") + endereco
                                                                 + QLatin1Char('>'));
}

QString TFormDlgEnviarEmailClientes::filtroAnexo()
{
    return QStringLiteral("Documentos (*.doc);;PDF (*.pdf);;Texto (*.txt);;Todos (*.*)");
}

void TFormDlgEnviarEmailClientes::EscolheAnexo()
{
    const QString arquivo = ui().openFileName(this, QStringLiteral("Anexo"), EditAnexo->text(), filtroAnexo());
    if (!arquivo.isEmpty())
        EditAnexo->setText(arquivo);
}

void TFormDlgEnviarEmailClientes::reject()
{
    // While sending, "Cancelar" (or Esc) stops after the message under way.
    if (m_enviando) {
        // The running loop in Enviar sees the flag before its next message; the dialog stays open
        // until the summary has been shown.
        m_cancelar = true;
        return;
    }
    QDialog::reject();
}

QList<TFormDlgEnviarEmailClientes::Destinatario> TFormDlgEnviarEmailClientes::leDestinatarios() const
{
    // One query for the addresses of the whole register, matched to the list's codes here.
    QHash<QString, QString> emails;
    QSqlQuery query(m_db);
    runStatement(query, QStringLiteral("SELECT CCODREDUZIDO, CEMAIL FROM CLIENTES WHERE CEMAIL IS NOT NULL"));
    while (query.next())
        emails.insert(query.value(0).toString(), query.value(1).toString());
    QList<Destinatario> destinatarios;
    // One recipient is added per listed code, so a code listed twice is mailed twice.
    for (const QVariant &codigo : m_codigos) {
        const QString email = emails.value(codigo.toString());
        if (email.contains(QLatin1Char('@')))  // a client without an address is not mailed
            destinatarios << Destinatario{email};
    }
    return destinatarios;
}

bool TFormDlgEnviarEmailClientes::leAnexo(QByteArray *conteudo)
{
    // The checks run in order: blank path, not a file, too large, unreadable; each one warns the
    // user and returns false, leaving conteudo unchanged.
    const QString caminho = EditAnexo->text().trimmed();
    if (caminho.isEmpty()) {
        MsgAtencao(QStringLiteral("Informe o arquivo a anexar ao e-mail."));
        return false;
    }
    const QFileInfo info(caminho);
    if (!info.isFile()) {
        MsgAtencao(QStringLiteral("O arquivo anexo não foi encontrado:\n%1").arg(caminho));
        return false;
    }
    if (info.size() > kMaxAttachmentBytes) {
        MsgAtencao(QStringLiteral("O arquivo anexo é grande demais para ser enviado por e-mail (no máximo %1 MB):\n%2")
                       .arg(kMaxAttachmentBytes / (1024 * 1024))
                       .arg(caminho));
        return false;
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MsgAtencao(QStringLiteral("O arquivo anexo não pode ser lido:\n%1\n%2").arg(caminho, arquivo.errorString()));
        return false;
    }
    *conteudo = arquivo.readAll();
    return true;
}

void TFormDlgEnviarEmailClientes::Enviar()
{
    // Returns at once when a run is under way or an earlier run has switched the button off.
    if (m_enviando || !BtnEnviar->isEnabled())
        return;
    QByteArray conteudo;
    if (!leAnexo(&conteudo))
        return;
    const QList<Destinatario> destinatarios = leDestinatarios();
    if (destinatarios.isEmpty()) {
        MsgAtencao(QStringLiteral("Nenhum cliente da lista tem endereço de e-mail."));
        return;
    }

    MailDraft rascunho;
    rascunho.senderName = m_nomeRemetente;
    rascunho.senderAddress = m_servidor.user.trimmed();
    rascunho.organization = m_nomeRemetente;
    rascunho.subject = EditAssunto->text();
    rascunho.text = MemoTexto->toPlainText();
    rascunho.attachment = {QFileInfo(EditAnexo->text().trimmed()).fileName(), conteudo};
    // Each client then gets a copy with its own date, addressees and new message id.
    const MailMessage mensagem(rascunho);  // text and file encoded once for the run

    std::unique_ptr<MailSender> sender = createMailSender();
    QString erro;
    bool conectado = false;
    {
        // The wait cursor is restored whether or not the connection succeeds.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        conectado = sender->open(m_servidor, &erro);
        QApplication::restoreOverrideCursor();
    }
    // The sender is closed and the run stops before any state changes, so the dialog can still be
    // closed normally.
    if (!conectado) {
        sender->close();
        ui().message(MessageKind::Critical, QStringLiteral("Erro"),
                     QStringLiteral("Não foi possível conectar ao servidor de e-mail %1 (porta %2). Nenhuma mensagem "
                                    "foi enviada.\n\n%3")
                         .arg(m_servidor.host)
                         .arg(m_servidor.port)
                         .arg(erro),
                     QMessageBox::Ok, QMessageBox::Ok);
        return;
    }

    m_enviando = true;
    m_cancelar = false;
    BtnEnviar->setEnabled(false);
    BtnAnexo->setEnabled(false);
    // One step per client, not per address.
    Progresso->setRange(0, int(destinatarios.size()));
    Progresso->setValue(0);
    Progresso->setVisible(true);

    int enviadas = 0;
    int processados = 0;
    QStringList falhas;
    for (const Destinatario &d : destinatarios) {
        QCoreApplication::processEvents();  // "Cancelar" is read between messages
        if (m_cancelar)
            break;
        // One client's field can hold several addresses: invalid ones are reported as failures,
        // and the valid ones share a single message.
        const RecipientList enderecos = RecipientList::parse(d.email);
        for (const QString &invalido : enderecos.invalid)
            falhas << invalido;
        if (!enderecos.valid.isEmpty()) {
            const QByteArray bytes =
                mensagem.forRecipients(enderecos.valid, QDateTime::currentDateTime(), mensagem.newMessageId());
            // A client counts as sent once, however many valid addresses it has; a failed send
            // lists its addresses as one failure.
            if (sender->send(mensagem.senderAddress(), enderecos.valid, bytes, &erro))
                ++enviadas;
            else
                falhas << enderecos.valid.join(QStringLiteral(", "));
        }
        // Clients whose addresses were all invalid also count, so after a cancel the remainder is
        // exact: with 10 clients and a cancel after 4, 6 are reported as not processed.
        Progresso->setValue(++processados);
    }
    sender->close();
    m_enviando = false;
    BtnAnexo->setEnabled(true);
    Progresso->setVisible(false);
    // Enviar stays off: pressing it again would send the list a second time.
    mostraResumo(enviadas, falhas, int(destinatarios.size()) - processados);
}

void TFormDlgEnviarEmailClientes::mostraResumo(int enviadas, const QStringList &falhas, int naoProcessados)
{
    // The plain success message appears only when nothing failed and no client was left out.
    if (falhas.isEmpty() && naoProcessados == 0) {
        ui().message(MessageKind::Information, QStringLiteral("Confirmação"),
                     QStringLiteral("Email enviado com sucesso!"), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QStringList linhas;
    linhas << QStringLiteral("Mensagens enviadas: %1. Falhas: %2.").arg(enviadas).arg(falhas.size());
    if (naoProcessados > 0)
        linhas << QStringLiteral("Envio cancelado: %1 cliente(s) da lista não receberam a mensagem.").arg(naoProcessados);
    // A blank line separates the counts from the list of failed addresses.
    if (!falhas.isEmpty())
        linhas << QString();
    for (const QString &falha : falhas)
        linhas << QStringLiteral("Erro ao enviar mensagem para: ") + falha;
    MsgAtencao(linhas.join(QLatin1Char('\n')));
}

} // namespace quintor
