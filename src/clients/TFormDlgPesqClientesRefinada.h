#pragma once
// "Pesquisa Clientes - Refinada": finds clients by almost every column of the register.
// OK runs the search and keeps the window open; "Cancelar" closes it. "Mailing" and
// "Controle" open the e-mail and the receipt-control screens (by name, through the screen
// registry) on the clients listed; "SPED" writes the empty-movement SPED Fiscal file of the
// client under the cursor for a period asked for.

#include "clients/ClientSearchConditions.h"
#include "db/AppSettings.h"
#include "framework/TFormDlgPesqPadrao.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace quintor {

class DataSet;
class Field;

class TFormDlgPesqClientesRefinada : public TFormDlgPesqPadrao {
    Q_OBJECT
public:
    // Names under which the screens the buttons open are registered.
    static QString telaMailing() { return QStringLiteral("TFormDlgEnviarEmailClientes"); }
    static QString telaControle() { return QStringLiteral("TFormDlgFiltroRelControle"); }

    explicit TFormDlgPesqClientesRefinada(QWidget *parent = nullptr);
    ~TFormDlgPesqClientesRefinada() override;

    // Where the SPED Fiscal file goes and the accountant it names (the program's settings).
    void setSpedFiscal(const OfficeIdentity &office, const QString &folder);

    // OK: reads the criteria and lists the clients; false when a date box holds no date (a
    // warning was shown and the list did not change).
    bool Pesquisa();
    // The criteria as the boxes hold them; false (with a warning) when a date is invalid.
    bool leCriterios(ClientSearch::Criteria *criteria);
    // The client codes (CCODREDUZIDO) of the list, in its order: what "Mailing" and "Controle"
    // receive.
    QVariantList codigosListados() const;
    void Mailing();
    void Controle();
    void GeraSPED();

    QTabWidget *PageControl = nullptr;
    QLineEdit *EditCodigo = nullptr, *EditRazao = nullptr, *EditCNPJ = nullptr, *EditIE = nullptr, *EditIM = nullptr;
    QLineEdit *EditEndereco = nullptr, *EditNumero = nullptr, *EditComplemento = nullptr, *EditBairro = nullptr;
    QLineEdit *EditCidade = nullptr, *EditCEP = nullptr, *EditUF = nullptr, *EditQtdSocios = nullptr;
    QLineEdit *EditResponsavel = nullptr, *EditCPFResponsavel = nullptr, *EditRGResponsavel = nullptr;
    QLineEdit *EditContato = nullptr;
    QCheckBox *CheckSeg = nullptr, *CheckTer = nullptr, *CheckQua = nullptr, *CheckQui = nullptr, *CheckSex = nullptr;
    QLineEdit *EditContabil = nullptr, *editfiscal = nullptr, *editPessoal = nullptr, *EditEntrega = nullptr;
    QComboBox *ComboFederal = nullptr, *ComboEstadual = nullptr, *ComboMunicipal = nullptr;
    QComboBox *ComboSindicato = nullptr;
    QCheckBox *CheckContabil = nullptr, *CheckFiscal = nullptr, *CheckPessoal = nullptr, *CheckSatisfazerTudo = nullptr;
    QLineEdit *EditDataCadastro = nullptr, *EditVenctoAlvara = nullptr, *EditVenctoRegSan = nullptr;
    QRadioButton *RadioOrdemCodigo = nullptr, *RadioOrdemNome = nullptr;
    QPlainTextEdit *MemoSPED = nullptr;
    QPlainTextEdit *MemoErros = nullptr;
    QPushButton *BtnMailing = nullptr, *BtnControle = nullptr, *BtnSPED = nullptr;
    DataSet *QuerySindicatos = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *criaPaginaConsulta();
    void abreSindicatos();
    void atualizaBotoesTelas();
    void abreTela(const QString &nome);
    QString classificacao(const QString &federal, const QString &estadual, const QString &municipal);

    // The text boxes by the column they search, in the order of ClientSearch::textColumns().
    QList<QLineEdit *> m_textBoxes;
    OfficeIdentity m_office;
    QString m_spedFolder;
    QHash<quint64, QString> m_classificacoes;  // by the three codes
    struct CamposClassificacao {
        Field *federal = nullptr, *estadual = nullptr, *municipal = nullptr, *resultado = nullptr;
    };
    CamposClassificacao m_camposClassificacao;  // of the current opening
};

} // namespace quintor
