#pragma once
// "Protocolo": the register of the office's document protocols (PROTOCOLO). A new protocol
// takes its number from the year's series of the server clock, the server's date and time,
// the office as sender and the usual subject. "Emitir" previews the sheet of the protocol
// shown; "Localizar" searches by period and texts; the list page filters by number.

#include "framework/TFormCadPadrao.h"

class QLineEdit;
class QPlainTextEdit;

namespace quintor {

class DBMemo;

class TFormMovProtocolo : public TFormCadPadrao
{
    Q_OBJECT
public:
    explicit TFormMovProtocolo(QWidget *parent = nullptr);

    // The office's name, the sender of new protocols (the installation's company name).
    QString NomeEscritorio;

    DBEdit *DBEditNumero = nullptr;
    DBEdit *DBEditData = nullptr;
    DBEdit *DBEditHora = nullptr;
    DBEdit *DBEditRemetente = nullptr;
    DBEdit *DBEditDestinatario = nullptr;
    DBMemo *DBMemoAssunto = nullptr;
    DBMemo *DBMemoProcedimentos[4] = {};
    DBMemo *DBMemoPendencias[2] = {};
    DBEdit *DBEditEntregador = nullptr;
    DBEdit *DBEditDataRecebimento = nullptr;
    QPushButton *BitBtnEmitir = nullptr;
    QPushButton *BitBtnLocalizar = nullptr;
    // The list page's number filter.
    QLineEdit *EditNumero = nullptr;
    QLineEdit *EditAno = nullptr;
    QPushButton *BitBtnFiltrarNumero = nullptr;

    void Emitir();
    void Localizar();
    void FiltrarNumero();

    // A box of the chain Assunto -> procedures -> first pending box gives the focus to the
    // next one once its text reaches this many characters (the text is not cut).
    static constexpr int kAvancoAutomatico = 100;

protected:
    void QueryMainNewRecord(DataSet &ds) override;
    void QueryMainStateChange() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DBMemo *addMemo(const QString &label, const QString &field);
    void encadeia(QPlainTextEdit *box, QWidget *next);
    void paginaMudou(int index);
    void reabre(const QStringList &where);

    int m_paginaVista = 0;
};

}  // namespace quintor
